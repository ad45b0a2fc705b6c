<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>RunInsight</name>
    <message>
        <source>No explanation: the run failed: %1</source>
        <translation>Bez vysvětlení: běh selhal: %1</translation>
    </message>
    <message>
        <source>No explanation: the run was stopped.</source>
        <translation>Bez vysvětlení: běh byl zastaven.</translation>
    </message>
    <message>
        <source>No explanation: the script has changed since the run.</source>
        <translation>Bez vysvětlení: skript se od běhu změnil.</translation>
    </message>
    <message>
        <source>No explanation: the script could not be read again: %1</source>
        <translation>Bez vysvětlení: skript nešlo znovu přečíst: %1</translation>
    </message>
</context>
<context>
    <name>zelva::CommandsWindow</name>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Line:column</source>
        <translation>Řádek:sloupec</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bajty</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Čísla</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Účinek</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Varování</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Příkazy</translation>
    </message>
    <message>
        <source>Explaining the script...</source>
        <translation>Vysvětluji skript...</translation>
    </message>
    <message>
        <source>%1 commands, %2 warnings.</source>
        <translation>Příkazů: %1, varování: %2.</translation>
    </message>
    <message>
        <source>The first %1 are listed.</source>
        <translation>Vypsáno je prvních %1.</translation>
    </message>
    <message>
        <source>No script has run yet.</source>
        <translation>Zatím neběžel žádný skript.</translation>
    </message>
    <message>
        <source>Explaining the script... %1 warnings.</source>
        <translation>Vysvětluji skript... Varování: %1.</translation>
    </message>
    <message>
        <source>The script is running...</source>
        <translation>Skript běží...</translation>
    </message>
    <message>
        <source>%1: warning: %2</source>
        <translation>%1: varování: %2</translation>
    </message>
</context>
<context>
    <name>zelva::ExplainedText</name>
    <message>
        <source>move %1</source>
        <translation>vpřed %1</translation>
    </message>
    <message>
        <source>turn right %1</source>
        <translation>vpravo %1</translation>
    </message>
    <message>
        <source>turn left %1</source>
        <translation>vlevo %1</translation>
    </message>
    <message>
        <source>pen %1</source>
        <translation>pero %1</translation>
    </message>
    <message>
        <source>colour %1</source>
        <translation>barva %1</translation>
    </message>
    <message>
        <source>%1: at %2, heading %3, pen %4</source>
        <translation>%1: na %2, směr %3, pero %4</translation>
    </message>
    <message>
        <source>up</source>
        <translation>nahoře</translation>
    </message>
    <message>
        <source>, line %1 to %2</source>
        <translation>, čára z %1 do %2</translation>
    </message>
    <message>
        <source>%1 #%2 &quot;%3&quot; %4</source>
        <translation>%1 č. %2 „%3“ %4</translation>
    </message>
    <message>
        <source>; %1: %2</source>
        <translation>; %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; starts its number inside a run of digits: it reads %2</source>
        <translation>„%1“ začne číst číslo uprostřed číslic: čte %2</translation>
    </message>
    <message>
        <source>a byte the cleaning drops stands inside the number of &quot;%1&quot;</source>
        <translation>uvnitř čísla příkazu „%1“ stojí znak, který čištění vypustí</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is passed over by &quot;%2&quot;: it is not run</source>
        <translation>„%1“ přeskočí příkaz „%2“: neprovede se</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends the number of &quot;%2&quot;: it is not run</source>
        <translation>„%1“ ukončí číslo příkazu „%2“: neprovede se</translation>
    </message>
    <message>
        <source>%1 is outside the 32-bit range: it wraps to %2</source>
        <translation>%1 je mimo 32bitový rozsah: přetočí se na %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the first byte of the working copy: it is never run</source>
        <translation>„%1“ je první bajt pracovní kopie: nikdy se neprovede</translation>
    </message>
    <message>
        <source>upper-case &quot;%1&quot; is dropped by the cleaning: no command</source>
        <translation>velké „%1“ čištění vypustí: žádný příkaz</translation>
    </message>
    <message>
        <source>the script draws nothing</source>
        <translation>skript nic nenakreslí</translation>
    </message>
    <message>
        <source>%1 lines lie wholly outside the picture</source>
        <translation>čar celých mimo obrázek: %1</translation>
    </message>
    <message>
        <source>colour %1 (blue %2, green %3, red %4)</source>
        <translation>barva %1 (modrá %2, zelená %3, červená %4)</translation>
    </message>
    <message>
        <source>; %1: note: %2</source>
        <translation>; %1: poznámka: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has capitals, which the cleaning drops: it is no command</source>
        <translation>„%1“ má velká písmena, která čištění vypustí: není to příkaz</translation>
    </message>
    <message>
        <source>&quot;ho&quot; ends the command with no turn: &quot;%1&quot; is passed over</source>
        <translation>„ho“ ukončí příkaz bez otočení: „%1“ se přeskočí</translation>
    </message>
    <message>
        <source>&quot;%1&quot; reads %2: its number ends at &quot;%3&quot;, and &quot;%4&quot; is passed over</source>
        <translation>„%1“ načte %2: jeho číslo skončí u „%3“ a „%4“ se přeskočí</translation>
    </message>
    <message>
        <source>&quot;%1&quot; reads %2: a &quot;-&quot; anywhere in a number makes all of it negative</source>
        <translation>„%1“ načte %2: „-“ kdekoli v čísle udělá celé číslo záporným</translation>
    </message>
    <message>
        <source>&quot;n&quot; reads %1, which lifts the pen: the script draws nothing</source>
        <translation>„n“ načte %1, což zvedne pero: skript nic nenakreslí</translation>
    </message>
    <message>
        <source>&quot;%1&quot; runs instead</source>
        <translation>místo toho se provede „%1“</translation>
    </message>
    <message>
        <source>; did you mean &quot;%1&quot;?</source>
        <translation>; nemysleli jste „%1“?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; finds %2 where its number should start: it reads 0</source>
        <translation>„%1“ najde %2 tam, kde má začít číslo: načte 0</translation>
    </message>
    <message>
        <source>the %1 part %2 is outside 0..255: it counts as %3</source>
        <translation>%1 složka %2 je mimo 0..255: platí %3</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>modrá</translation>
    </message>
    <message>
        <source>green</source>
        <translation>zelená</translation>
    </message>
    <message>
        <source>red</source>
        <translation>červená</translation>
    </message>
    <message>
        <source>the end of the script</source>
        <translation>konec skriptu</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; finds %2 where its number should start: its %3 part is 0</source>
        <translation>„%1“ najde %2 tam, kde má začít číslo: %3 složka je 0</translation>
    </message>
    <message>
        <source>%1 (total %2)</source>
        <translation>%1 (celkem %2)</translation>
    </message>
    <message>
        <source>moves forward</source>
        <translation>posune želvu vpřed</translation>
    </message>
    <message>
        <source>moves back</source>
        <translation>posune želvu vzad</translation>
    </message>
    <message>
        <source>turns right</source>
        <translation>otočí vpravo</translation>
    </message>
    <message>
        <source>turns left</source>
        <translation>otočí vlevo</translation>
    </message>
    <message>
        <source>turns</source>
        <translation>otočí</translation>
    </message>
    <message>
        <source>turns to a heading</source>
        <translation>natočí do směru</translation>
    </message>
    <message>
        <source>lifts the pen</source>
        <translation>zvedne pero</translation>
    </message>
    <message>
        <source>puts the pen down</source>
        <translation>položí pero</translation>
    </message>
    <message>
        <source>sets the pen's width</source>
        <translation>nastaví šířku pera</translation>
    </message>
    <message>
        <source>sets the pen's colour</source>
        <translation>nastaví barvu pera</translation>
    </message>
    <message>
        <source>repeats commands</source>
        <translation>opakuje příkazy</translation>
    </message>
    <message>
        <source>goes back to the start</source>
        <translation>vrátí se na začátek</translation>
    </message>
    <message>
        <source>clears the screen</source>
        <translation>smaže obrazovku</translation>
    </message>
    <message>
        <source>moves to a point</source>
        <translation>přesune se do bodu</translation>
    </message>
    <message>
        <source>draws a circle</source>
        <translation>nakreslí kruh</translation>
    </message>
    <message>
        <source>sets the turtle's speed</source>
        <translation>nastaví rychlost želvy</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logu</translation>
    </message>
    <message>
        <source>Python&apos;s turtle</source>
        <translation>modulu turtle jazyka Python</translation>
    </message>
    <message>
        <source>KTurtle</source>
        <translation>KTurtle</translation>
    </message>
    <message>
        <source>other turtle tools</source>
        <translation>jiných želvích programech</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2 in %3; zelva has no such command</source>
        <translation>„%1“ v %3 %2; zelva takový příkaz nemá</translation>
    </message>
    <message>
        <source>%1 passes over %2 and finds %3 where its number should start: %4</source>
        <translation>%1 přeskočí %2 a najde %3 tam, kde má začít číslo: %4</translation>
    </message>
    <message>
        <source>%1 finds %2 where its number should start: %3</source>
        <translation>%1 najde %2 tam, kde má začít číslo: %3</translation>
    </message>
    <message>
        <source>%1 passes over %2 and starts its number inside the digits: it reads %3</source>
        <translation>%1 přeskočí %2 a začne číst číslo uprostřed číslic: čte %3</translation>
    </message>
    <message>
        <source>%1 has capitals, which the cleaning drops, so it does not %2</source>
        <translation>%1 má velká písmena, která čištění vypustí, %2</translation>
    </message>
    <message>
        <source>the script draws nothing: the pen never goes down</source>
        <translation>skript nic nenakreslí: pero nikdy nejde dolů</translation>
    </message>
    <message>
        <source>the script draws nothing: no move with the pen down</source>
        <translation>skript nic nenakreslí: žádný posun s položeným perem</translation>
    </message>
    <message>
        <source>this line lies wholly outside the %1 x %2 picture</source>
        <translation>tato čára leží celá mimo obrázek %1 x %2</translation>
    </message>
    <message>
        <source>this line lies wholly outside the %1 x %2 picture, and 1 more line does</source>
        <translation>tato čára leží celá mimo obrázek %1 x %2, a ještě 1 další čára také</translation>
    </message>
    <message>
        <source>this line lies wholly outside the %1 x %2 picture, and %3 more lines do</source>
        <translation>tato čára leží celá mimo obrázek %1 x %2, a další čáry také (ještě %3)</translation>
    </message>
    <message>
        <source>%1 runs instead: %2</source>
        <translation>místo toho se provede %1: %2</translation>
    </message>
    <message>
        <source>%1 %2 in %3; zelva has no such command</source>
        <translation>%1 v %3 %2; zelva takový příkaz nemá</translation>
    </message>
    <message>
        <source>%1 %2 in %3; zelva has no such command, and it does nothing here</source>
        <translation>%1 v %3 %2; zelva takový příkaz nemá a tady nic neudělá</translation>
    </message>
    <message>
        <source>%1 is zelva&apos;s own command, but its number is not written as zelva reads it: whole, in parentheses</source>
        <translation>%1 je vlastní příkaz zelvy, ale jeho číslo není napsané tak, jak ho zelva čte: celé, v závorkách</translation>
    </message>
    <message>
        <source>did you mean %1?</source>
        <translation>nemysleli jste %1?</translation>
    </message>
    <message>
        <source>put a byte that is no command before it, as in &quot;x&quot;</source>
        <translation>dejte před něj bajt, který není příkazem, například „x“</translation>
    </message>
    <message>
        <source>if %1 is not meant as a command, write it as %2, which the cleaning drops</source>
        <translation>pokud %1 nemá být příkaz, napište ho jako %2, které čištění vypustí</translation>
    </message>
    <message>
        <source>separate the colour&apos;s parts with one byte, as in %1</source>
        <translation>oddělte složky barvy jedním bajtem, například %1</translation>
    </message>
    <message>
        <source>%1 passes over %2 before its number: did you mean %3?</source>
        <translation>%1 před svým číslem přeskočí %2: nemysleli jste %3?</translation>
    </message>
    <message>
        <source>give it its number, as in %1</source>
        <translation>dejte mu jeho číslo, například %1</translation>
    </message>
    <message>
        <source>write comments in upper case, which the cleaning drops; if %1 is not meant as a command, write it as %2</source>
        <translation>komentáře pište velkými písmeny, která čištění vypustí; pokud %1 nemá být příkaz, napište ho jako %2</translation>
    </message>
    <message>
        <source>numbers are whole: did you mean %1?</source>
        <translation>čísla jsou celá: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>write the number without it, as in %1</source>
        <translation>napište číslo bez něj, například %1</translation>
    </message>
    <message>
        <source>write the minus first, as in %1, or leave it out, as in %2</source>
        <translation>napište minus na začátek, například %1, nebo ho vynechte, například %2</translation>
    </message>
    <message>
        <source>a part goes from 0 to 255: did you mean %1?</source>
        <translation>složka je od 0 do 255: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>write a number from -2147483648 to 2147483647</source>
        <translation>napište číslo od -2147483648 do 2147483647</translation>
    </message>
    <message>
        <source>to turn right, did you mean %1?</source>
        <translation>pro otočení vpravo: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>to turn right, write a byte other than &quot;o&quot; after &quot;h&quot;, as in &quot;hz(90)&quot;</source>
        <translation>pro otočení vpravo napište za „h“ jiný bajt než „o“, například „hz(90)“</translation>
    </message>
    <message>
        <source>numbers are written out in digits: did you mean %1?</source>
        <translation>čísla se píší vypsaná číslicemi: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>a number is digits alone: did you mean %1?</source>
        <translation>číslo tvoří jen číslice: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>a width above 0 puts the pen down: did you mean %1?</source>
        <translation>šířka nad 0 pero položí: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>move after a pen above 0, as in &quot;pen(1) forward(100)&quot;</source>
        <translation>po peru nad 0 želvu posuňte, například „pen(1) forward(100)“</translation>
    </message>
    <message>
        <source>put the pen down first, as in &quot;pen(1)&quot;</source>
        <translation>nejdřív položte pero, například „pen(1)“</translation>
    </message>
    <message>
        <source>the turtle starts at (400, 400), heading up: shorten the moves or turn back sooner</source>
        <translation>želva začíná na (400, 400) a míří nahoru: zkraťte posuny nebo se dřív otočte zpět</translation>
    </message>
    <message>
        <source>zelva moves back by a negative distance: did you mean %1?</source>
        <translation>zelva couvá posunem o zápornou vzdálenost: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>say which way: %1 or %2</source>
        <translation>řekněte, kterým směrem: %1, nebo %2</translation>
    </message>
    <message>
        <source>zelva turns only by an angle from where it heads: %1 or %2</source>
        <translation>zelva se otáčí jen o úhel od směru, kam míří: %1, nebo %2</translation>
    </message>
    <message>
        <source>the pen&apos;s number is its width: did you mean %1?</source>
        <translation>číslo pera je jeho šířka: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>zelva&apos;s pen sets the width and puts the pen down: did you mean %1?</source>
        <translation>pero zelvy nastaví šířku a zároveň pero položí: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>zelva reads a colour&apos;s parts as blue, green, red, one byte apart, and these look like red, green, blue: did you mean %1?</source>
        <translation>zelva čte složky barvy v pořadí modrá, zelená, červená, oddělené jedním bajtem, a tyto vypadají jako červená, zelená, modrá: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>zelva writes a colour as &quot;colr&quot;: did you mean %1?</source>
        <translation>zelva píše barvu jako „colr“: nemysleli jste %1?</translation>
    </message>
    <message>
        <source>write a colour as &quot;colr(0x0x255)&quot;: blue, green and red, 0..255 each, one byte apart (that one is red)</source>
        <translation>barvu pište jako „colr(0x0x255)“: modrá, zelená a červená, každá 0..255, oddělené jedním bajtem (tahle je červená)</translation>
    </message>
    <message>
        <source>zelva has no loops: write the commands out, or make the script with a program</source>
        <translation>zelva nemá cykly: vypište příkazy jeden po druhém, nebo skript vytvořte programem</translation>
    </message>
    <message>
        <source>zelva cannot go to a place: turn and move the turtle back to where it started</source>
        <translation>zelva neumí přejít na místo: otočte a posuňte želvu zpět tam, kde začala</translation>
    </message>
    <message>
        <source>a script cannot clear the picture: the window&apos;s &quot;Clear picture&quot; (Ctrl+L) does</source>
        <translation>skript obrázek smazat neumí: to dělá „Vymazat obrázek“ (Ctrl+L) v okně</translation>
    </message>
    <message>
        <source>zelva cannot go to a point: get there with turns and moves, the pen up with &quot;pen(0)&quot;</source>
        <translation>zelva neumí přejít do bodu: dojděte tam otočeními a posuny, s perem zvednutým pomocí „pen(0)“</translation>
    </message>
    <message>
        <source>zelva has no circle: draw one of short moves and turns, as &quot;forward(10) right(10)&quot; 36 times</source>
        <translation>zelva nemá kruh: nakreslete ho z krátkých posunů a otočení, například 36krát „forward(10) right(10)“</translation>
    </message>
    <message>
        <source>a script has no speed: the window&apos;s &quot;Run slowly&quot; shows the drawing step by step</source>
        <translation>skript nemá rychlost: „Spustit pomalu“ v okně ukáže kreslení krok za krokem</translation>
    </message>
    <message>
        <source>it moves %1</source>
        <translation>posune se o %1</translation>
    </message>
    <message>
        <source>it turns right by %1</source>
        <translation>otočí se vpravo o %1</translation>
    </message>
    <message>
        <source>it turns left by %1</source>
        <translation>otočí se vlevo o %1</translation>
    </message>
    <message>
        <source>the pen goes up</source>
        <translation>pero se zvedne</translation>
    </message>
    <message>
        <source>the pen goes down, %1 wide</source>
        <translation>pero se položí, široké %1</translation>
    </message>
    <message>
        <source>its %1 part is 0</source>
        <translation>%1 složka je 0</translation>
    </message>
    <message>
        <source>it reads 0</source>
        <translation>načte 0</translation>
    </message>
    <message>
        <source>it ends at &quot;o&quot; and does not turn</source>
        <translation>skončí u „o“ a neotočí se</translation>
    </message>
    <message>
        <source>the colour becomes blue %1, green %2, red %3</source>
        <translation>barva bude modrá %1, zelená %2, červená %3</translation>
    </message>
    <message>
        <source>it runs</source>
        <translation>provede se</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>mezeru</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>konec řádku</translation>
    </message>
    <message>
        <source>a carriage return</source>
        <translation>návrat vozíku</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>tabulátor</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>bajt 0x%1</translation>
    </message>
    <message>
        <source>so it does not move</source>
        <translation>takže želvu neposune</translation>
    </message>
    <message>
        <source>so it does not turn right</source>
        <translation>takže ji neotočí vpravo</translation>
    </message>
    <message>
        <source>so it does not turn left</source>
        <translation>takže ji neotočí vlevo</translation>
    </message>
    <message>
        <source>so it does not set the pen</source>
        <translation>takže nenastaví pero</translation>
    </message>
    <message>
        <source>so it does not set the colour</source>
        <translation>takže nenastaví barvu</translation>
    </message>
    <message>
        <source>so it does not run</source>
        <translation>takže se neprovede</translation>
    </message>
    <message>
        <source>%1 inside a number is dropped: the number reads %2</source>
        <translation>%1 uvnitř čísla se vypustí: číslo čte %2</translation>
    </message>
</context>
<context>
    <name>zelva::InsightPanel</name>
    <message>
        <source>Warnings: %1; the first, at %2: %3. Click for the commands.</source>
        <translation>Varování: %1; první na %2: %3. Klepnutím zobrazíte příkazy.</translation>
    </message>
</context>
<context>
    <name>zelva::LanguageHelp</name>
    <message>
        <source>zelva: the script language</source>
        <translation>zelva: jazyk skriptů</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the code of the help document&apos;s language, language_&lt;code&gt;.html</comment>
        <translation>cs</translation>
    </message>
    <message>
        <source>Run this example in the main window</source>
        <translation>Spustit tento příklad v hlavním okně</translation>
    </message>
    <message>
        <source>A square</source>
        <translation>Čtverec</translation>
    </message>
    <message>
        <source>Draw it yourself: write these lines in a text editor and save them as square.txt. Click Spustit in the main window and choose square.txt: the turtle draws a square, 100 pixels a side. Or click the picture to run it at once.</source>
        <translation>Nakreslete si ho sami: napište tyto řádky v textovém editoru a uložte je jako square.txt. V hlavním okně klepněte na Spustit a vyberte square.txt: želva nakreslí čtverec o straně 100 pixelů. Nebo klepněte na obrázek a spustíte ho hned.</translation>
    </message>
    <message>
        <source>A red square</source>
        <translation>Červený čtverec</translation>
    </message>
    <message>
        <source>colr sets the colour: blue 0, green 0, red 200. The parts stand one byte apart, here an &quot;x&quot;.</source>
        <translation>colr nastaví barvu: modrá 0, zelená 0, červená 200. Složky stojí jeden bajt od sebe, tady „x“.</translation>
    </message>
    <message>
        <source>A star</source>
        <translation>Hvězda</translation>
    </message>
    <message>
        <source>pen(0) lifts the pen to move the turtle without a line; five moves with turns of 144 degrees close the star.</source>
        <translation>pen(0) zvedne pero, aby se želva posunula bez čáry; pět posunů s otočením o 144 stupňů hvězdu uzavře.</translation>
    </message>
    <message>
        <source>A coloured spiral</source>
        <translation>Barevná spirála</translation>
    </message>
    <message>
        <source>Each move is a little longer than the one before, and every six moves the colour changes.</source>
        <translation>Každý posun je o kousek delší než ten předchozí a po každých šesti posunech se změní barva.</translation>
    </message>
    <message>
        <source>A house</source>
        <translation>Domek</translation>
    </message>
    <message>
        <source>Walls, a roof of turns of 30 and 120 degrees, and a door: the comments in capitals say which part is which.</source>
        <translation>Zdi, střecha z otočení o 30 a 120 stupňů a dveře: komentáře velkými písmeny říkají, která část je která.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more lines</source>
        <translation>
            <numerusform>... a ještě %n řádek</numerusform>
            <numerusform>... a ještě %n řádky</numerusform>
            <numerusform>... a ještě %n řádků</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zelva::MainWindow</name>
    <message>
        <source>Run again</source>
        <translation>Spustit znovu</translation>
    </message>
    <message>
        <source>Run again when the script changes</source>
        <translation>Spouštět znovu při změně skriptu</translation>
    </message>
    <message>
        <source>Clear picture</source>
        <translation>Vymazat obrázek</translation>
    </message>
    <message>
        <source>Save picture as...</source>
        <translation>Uložit obrázek jako...</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Krok</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>Show commands</source>
        <translation>Zobrazit příkazy</translation>
    </message>
    <message>
        <source>Run the rest</source>
        <translation>Doběhnout do konce</translation>
    </message>
    <message>
        <source>1 command a second</source>
        <translation>1 příkaz za sekundu</translation>
    </message>
    <message>
        <source>3 commands a second</source>
        <translation>3 příkazy za sekundu</translation>
    </message>
    <message>
        <source>10 commands a second</source>
        <translation>10 příkazů za sekundu</translation>
    </message>
    <message>
        <source>30 commands a second</source>
        <translation>30 příkazů za sekundu</translation>
    </message>
    <message>
        <source>Run slowly</source>
        <translation>Spustit pomalu</translation>
    </message>
    <message>
        <source>Show the turtle</source>
        <translation>Ukazovat želvu</translation>
    </message>
    <message>
        <source>Run a script (%1)</source>
        <translation>Spustit skript (%1)</translation>
    </message>
    <message>
        <source>Right-click the picture for more.</source>
        <translation>Další volby: pravé tlačítko myši na obrázku.</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Příklady</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>No examples found</source>
        <translation>Žádné příklady nenalezeny</translation>
    </message>
    <message>
        <source>This SVG holds the picture&apos;s pixels, not its lines: more than %L1 lines were drawn since the picture was last cleared, more than the window keeps.</source>
        <translation>Toto SVG obsahuje pixely obrázku, ne jeho čáry: od posledního smazání obrázku se nakreslilo víc než %L1 čar, víc, než si okno pamatuje.</translation>
    </message>
</context>
<context>
    <name>zelva::PictureSaveDialog</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Obrázek SVG (*.svg)</translation>
    </message>
    <message>
        <source>BMP image (*.bmp)</source>
        <translation>Obrázek BMP (*.bmp)</translation>
    </message>
    <message>
        <source>Save picture as</source>
        <translation>Uložit obrázek jako</translation>
    </message>
</context>
<context>
    <name>zelva::RunController</name>
    <message>
        <source>Stopped.</source>
        <translation>Zastaveno.</translation>
    </message>
    <message>
        <source>End of the script after command #%1.</source>
        <translation>Konec skriptu po příkazu č. %1.</translation>
    </message>
    <message>
        <source>Stopped after command #%1.</source>
        <translation>Zastaveno po příkazu č. %1.</translation>
    </message>
</context>
<context>
    <name>zelva::ScriptWatcher</name>
    <message>
        <source>Cannot watch the script: inotify&apos;s watch limit is reached; raise fs.inotify.max_user_watches.</source>
        <translation>Skript nelze sledovat: inotify dosáhl limitu sledování; zvyšte fs.inotify.max_user_watches.</translation>
    </message>
    <message>
        <source>Cannot watch the script: %1</source>
        <translation>Skript nelze sledovat: %1</translation>
    </message>
</context>
</TS>
