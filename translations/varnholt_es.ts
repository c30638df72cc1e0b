<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FileEditorApp</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Failed to save settings: </source>
        <translation>No se pudo guardar la configuración: </translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>Personajes</translation>
    </message>
    <message>
        <source>Stages</source>
        <translation>Escenarios</translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation>Ninguna carpeta seleccionada</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Elegir carpeta</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Load select.def</source>
        <translation>Cargar select.def</translation>
    </message>
    <message>
        <source>Select data def file</source>
        <translation>Elegir .def de data</translation>
    </message>
    <message>
        <source>Save select.def</source>
        <translation>Guardar select.def</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Search in %1...</source>
        <extracomment>%1 is the name of the tab&apos;s folder, chars or stages, which stays as it is.</extracomment>
        <translation>Buscar en %1...</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Por nombre</translation>
    </message>
    <message>
        <source>Sort by Name (Reverse)</source>
        <translation>Por nombre (inverso)</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Por fecha</translation>
    </message>
    <message>
        <source>Sort by Date (Reverse)</source>
        <translation>Por fecha (inverso)</translation>
    </message>
    <message>
        <source>Sort by Folder</source>
        <translation>Por carpeta</translation>
    </message>
    <message>
        <source>Sort by Folder (Reverse)</source>
        <translation>Por carpeta (inverso)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Copiar seleccionados</translation>
    </message>
    <message>
        <source>Random Select</source>
        <translation>Selección aleatoria</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>DEF Files (*.def);;All Files (*)</source>
        <extracomment>The file dialogs&apos; filters; the patterns in parentheses stay as they are.</extracomment>
        <translation>Archivos DEF (*.def);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>%1[*] - Varnholt</source>
        <extracomment>The window&apos;s title once a file is loaded: its name, the mark of unsaved changes, the program&apos;s name.</extracomment>
        <translation>%1[*] - Varnholt</translation>
    </message>
    <message>
        <source>not enough memory to show it</source>
        <translation>no hay memoria suficiente para mostrarlo</translation>
    </message>
    <message>
        <source>Failed to load %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>No se pudo cargar %1: %2</translation>
    </message>
    <message>
        <source>Save the roster text first?</source>
        <translation>¿Guardar primero el texto editado?</translation>
    </message>
    <message>
        <source>Save the changes to %1 first?</source>
        <translation>¿Guardar primero los cambios de %1?</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>Failed to save select.def file: </source>
        <translation>No se pudo guardar el archivo select.def: </translation>
    </message>
    <message>
        <source>Select EXE file</source>
        <translation>Elegir archivo EXE</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>Archivos ejecutables (*.exe)</translation>
    </message>
    <message>
        <source>Failed to start EXE file: </source>
        <translation>No se pudo iniciar el archivo EXE: </translation>
    </message>
    <message>
        <source>Failed to open folder: </source>
        <translation>No se pudo abrir la carpeta: </translation>
    </message>
    <message>
        <source> (Last Modified: </source>
        <translation> (Modificado: </translation>
    </message>
</context>
<context>
    <name>Launching</name>
    <message>
        <source>explorer.exe could not be started</source>
        <translation>no se pudo iniciar explorer.exe</translation>
    </message>
    <message>
        <source>xdg-open was not found on PATH</source>
        <translation>no se encontró xdg-open en PATH</translation>
    </message>
</context>
<context>
    <name>ReadingFiles</name>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>Windows error %1</source>
        <translation>error de Windows %1</translation>
    </message>
    <message>
        <source>file too large (%1 MiB)</source>
        <translation>archivo demasiado grande (%1 MiB)</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>no hay memoria suficiente para leerlo</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>Roster: %1, %2, %3</source>
        <extracomment>%1, %2 and %3 are the three counts that follow.</extracomment>
        <translation>Lista: %1, %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s)</source>
        <translation>
            <numerusform>%n personaje</numerusform>
            <numerusform>%n personajes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stage(s)</source>
        <translation>
            <numerusform>%n escenario</numerusform>
            <numerusform>%n escenarios</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name missing files</source>
        <translation>
            <numerusform>%n línea nombra archivos que faltan</numerusform>
            <numerusform>%n líneas nombran archivos que faltan</numerusform>
        </translation>
    </message>
    <message>
        <source>Roster: not read, the text has more than %1 lines</source>
        <translation>Lista: no se lee, el texto tiene más de %1 líneas</translation>
    </message>
    <message>
        <source>Stage file not found: %1</source>
        <extracomment>%1 is the path looked for, or several joined by &quot; or &quot;.</extracomment>
        <translation>No se encuentra el archivo del escenario: %1</translation>
    </message>
    <message>
        <source>Character file not found: %1</source>
        <translation>No se encuentra el archivo del personaje: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
</context>
</TS>
