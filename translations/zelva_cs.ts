<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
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
