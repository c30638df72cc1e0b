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
    <message>
        <source>The encoding the text was read in, in which it is saved</source>
        <translation>La codificación con la que se leyó el texto y con la que se guarda</translation>
    </message>
    <message>
        <source>The text holds characters that %1 cannot hold.</source>
        <extracomment>%1 is the name of an encoding, such as Latin-1 or Shift_JIS.</extracomment>
        <translation>El texto contiene caracteres que %1 no puede representar.</translation>
    </message>
    <message>
        <source>The first is on line %1. Saved as UTF-8, the file keeps every character, but programs that read it as %2 will not read them right.</source>
        <translation>El primero está en la línea %1. Guardado como UTF-8, el archivo conserva todos los caracteres, pero los programas que lo lean como %2 no los leerán bien.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Guardar como UTF-8</translation>
    </message>
    <message>
        <source>Load it</source>
        <extracomment>Loads the roster file that the game reads, which the text before the button names.</extracomment>
        <translation>Cargarlo</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>The roster filter&apos;s choices: every entry, or only those the roster names, or only those it does not.</extracomment>
        <translation>Todos</translation>
    </message>
    <message>
        <source>In the roster</source>
        <translation>En la lista</translation>
    </message>
    <message>
        <source>Not in the roster</source>
        <translation>Fuera de la lista</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Show in roster</source>
        <translation>Mostrar en la lista</translation>
    </message>
    <message>
        <source>Remove from roster</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copiar ruta</translation>
    </message>
    <message>
        <source>No portrait</source>
        <translation>Sin retrato</translation>
    </message>
    <message>
        <source>Faces</source>
        <extracomment>A button that shows the list of characters as a grid of their faces, as the game&apos;s select screen does.</extracomment>
        <translation>Caras</translation>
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
    <name>Portrait</name>
    <message>
        <source>The definition file cannot be read: %1</source>
        <translation>No se puede leer el archivo de definición: %1</translation>
    </message>
    <message>
        <source>The definition names no sprite file in [Files].</source>
        <translation>La definición no indica ningún archivo de sprites en [Files].</translation>
    </message>
    <message>
        <source>The sprite file %1 does not exist.</source>
        <translation>El archivo de sprites %1 no existe.</translation>
    </message>
    <message>
        <source>The sprite file cannot be read: %1</source>
        <translation>No se puede leer el archivo de sprites: %1</translation>
    </message>
    <message>
        <source>The sprite file is broken: %1.</source>
        <extracomment>%1 says what is wrong and where, for example &quot;sprite 9000,1 has the unknown format 7&quot;</extracomment>
        <translation>El archivo de sprites está dañado: %1.</translation>
    </message>
    <message>
        <source>%1 at byte %2 lies past the end of the file</source>
        <extracomment>%1 names a part of the sprite file, for example &quot;the sprite table&quot;</extracomment>
        <translation>%1 en el byte %2 queda más allá del final del archivo</translation>
    </message>
    <message>
        <source>sprite %1 has no size</source>
        <translation>el sprite %1 no tiene tamaño</translation>
    </message>
    <message>
        <source>sprite %1 claims %2x%3 pixels, too many for a portrait</source>
        <translation>el sprite %1 dice tener %2x%3 píxeles, demasiados para un retrato</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 copies from before its start</source>
        <translation>la imagen del sprite %1 en el byte %2 copia desde antes de su inicio</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 ends early</source>
        <translation>la imagen del sprite %1 en el byte %2 termina antes de tiempo</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait (sprite %1).</source>
        <translation>No hay memoria suficiente para el retrato (sprite %1).</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>la cabecera</translation>
    </message>
    <message>
        <source>its version %1 is not one this program knows</source>
        <translation>su versión %1 no la conoce este programa</translation>
    </message>
    <message>
        <source>the sprite list runs in a circle or holds more than %1 sprites</source>
        <translation>la lista de sprites forma un ciclo o tiene más de %1 sprites</translation>
    </message>
    <message>
        <source>a sprite node</source>
        <translation>un nodo de sprite</translation>
    </message>
    <message>
        <source>the links of sprite %1 run too far</source>
        <translation>los enlaces del sprite %1 van demasiado lejos</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not come before it</source>
        <translation>el sprite %1 enlaza con el sprite número %2, que no está antes que él</translation>
    </message>
    <message>
        <source>the picture of sprite %1</source>
        <translation>la imagen del sprite %1</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PCX picture of 8 bits in one plane</source>
        <translation>la imagen del sprite %1 en el byte %2 no es una imagen PCX de 8 bits en un plano</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 claims %3 bytes a line</source>
        <translation>la imagen del sprite %1 en el byte %2 dice tener %3 bytes por línea</translation>
    </message>
    <message>
        <source>the picture at byte %1 is too short for a palette</source>
        <translation>la imagen en el byte %1 es demasiado corta para una paleta</translation>
    </message>
    <message>
        <source>a palette</source>
        <translation>una paleta</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 lies past the end of the file</source>
        <translation>la tabla de sprites en el byte %1 queda más allá del final del archivo</translation>
    </message>
    <message>
        <source>the sprite table claims more than %1 sprites</source>
        <translation>la tabla de sprites dice tener más de %1 sprites</translation>
    </message>
    <message>
        <source>the sprite table</source>
        <translation>la tabla de sprites</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 breaks off after %2 sprites</source>
        <translation>la tabla de sprites en el byte %1 se corta tras %2 sprites</translation>
    </message>
    <message>
        <source>the links of sprite %1 run in a circle or too far</source>
        <translation>los enlaces del sprite %1 forman un ciclo o van demasiado lejos</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not exist</source>
        <translation>el sprite %1 enlaza con el sprite número %2, que no existe</translation>
    </message>
    <message>
        <source>sprite %1 has the unknown format %2</source>
        <translation>el sprite %1 tiene el formato desconocido %2</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 lies past the end of the file</source>
        <translation>la imagen del sprite %1 en el byte %2 queda más allá del final del archivo</translation>
    </message>
    <message>
        <source>the links of palette %1 run in a circle or too far</source>
        <translation>los enlaces de la paleta %1 forman un ciclo o van demasiado lejos</translation>
    </message>
    <message>
        <source>sprite %1 uses palette number %2, which does not exist</source>
        <translation>el sprite %1 usa la paleta número %2, que no existe</translation>
    </message>
    <message>
        <source>the palette table</source>
        <translation>la tabla de paletas</translation>
    </message>
    <message>
        <source>palette %1</source>
        <translation>la paleta %1</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PNG picture</source>
        <translation>la imagen del sprite %1 en el byte %2 no es una imagen PNG</translation>
    </message>
    <message>
        <source>the PNG picture of sprite %1 at byte %2 cannot be decoded</source>
        <translation>la imagen PNG del sprite %1 en el byte %2 no se puede decodificar</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>el archivo termina antes de tiempo</translation>
    </message>
    <message>
        <source>The sprite file has no portrait (sprite %1 or %2).</source>
        <extracomment>%1 and %2 are sprite numbers, each a group and an item, for example 9000,1</extracomment>
        <translation>El archivo de sprites no tiene retrato (sprite %1 o %2).</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait.</source>
        <translation>No hay memoria suficiente para el retrato.</translation>
    </message>
    <message>
        <source>by %1</source>
        <extracomment>Under a character&apos;s portrait: %1 is the author named in the character&apos;s file.</extracomment>
        <translation>de %1</translation>
    </message>
    <message>
        <source>There was not enough memory to read the portrait.</source>
        <translation>No hubo memoria suficiente para leer el retrato.</translation>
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
    <message>
        <source>%1, %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the count of duplicate lines that follows them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate line(s)</source>
        <translation>
            <numerusform>%n línea duplicada</numerusform>
            <numerusform>%n líneas duplicadas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n slot(s)</source>
        <extracomment>%1 is the number of select-screen cells the roster takes, %n the number the screen has.</extracomment>
        <translation>
            <numerusform>%1 de %n casilla</numerusform>
            <numerusform>%1 de %n casillas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 will not show</source>
        <extracomment>%1 is the slot count before it, %2 the count of characters beyond the select screen&apos;s last cell.</extracomment>
        <translation>%1: %2 fuera de la pantalla</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the select screen&apos;s slots taken.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Also on line %1</source>
        <extracomment>%1 is the number of the earlier line naming the same file, counted from 1.</extracomment>
        <translation>También en la línea %1</translation>
    </message>
    <message numerus="yes">
        <source>Not shown: the select screen has %n slot(s)</source>
        <translation>
            <numerusform>No se muestra: la pantalla de selección tiene %n casilla</numerusform>
            <numerusform>No se muestra: la pantalla de selección tiene %n casillas</numerusform>
        </translation>
    </message>
    <message>
        <source>The game reads %1</source>
        <extracomment>%1 is the path of the roster file the game reads, relative to the game folder.</extracomment>
        <translation>El juego lee %1</translation>
    </message>
</context>
</TS>
