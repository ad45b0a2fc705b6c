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
</context>
<context>
    <name>zelva::InsightPanel</name>
    <message>
        <source>Warnings: %1; the first, at %2: %3. Click for the commands.</source>
        <translation>Varování: %1; první na %2: %3. Klepnutím zobrazíte příkazy.</translation>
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
