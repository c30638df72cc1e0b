<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Roster</name>
    <message numerus="yes">
        <source>%n character(s)</source>
        <translation>
            <numerusform>%n character</numerusform>
            <numerusform>%n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stage(s)</source>
        <translation>
            <numerusform>%n stage</numerusform>
            <numerusform>%n stages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name missing files</source>
        <translation>
            <numerusform>%n line names a missing file</numerusform>
            <numerusform>%n lines name missing files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate line(s)</source>
        <translation>
            <numerusform>%n duplicate line</numerusform>
            <numerusform>%n duplicate lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n slot(s)</source>
        <extracomment>%1 is the number of select-screen cells the roster takes, %n the number the screen has.</extracomment>
        <translation>
            <numerusform>%1 of %n slot</numerusform>
            <numerusform>%1 of %n slots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Not shown: the select screen has %n slot(s)</source>
        <translation>
            <numerusform>Not shown: the select screen has %n slot</numerusform>
            <numerusform>Not shown: the select screen has %n slots</numerusform>
        </translation>
    </message>
</context>
</TS>
