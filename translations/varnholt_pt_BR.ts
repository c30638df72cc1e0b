<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>FileEditorApp</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Failed to save settings: </source>
        <translation>Não foi possível salvar as configurações: </translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>Personagens</translation>
    </message>
    <message>
        <source>Stages</source>
        <translation>Cenários</translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation>Nenhuma pasta selecionada</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recarregar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Load select.def</source>
        <translation>Carregar select.def</translation>
    </message>
    <message>
        <source>Select data def file</source>
        <translation>Escolher .def de data</translation>
    </message>
    <message>
        <source>Save select.def</source>
        <translation>Salvar select.def</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Search in %1...</source>
        <extracomment>%1 is the name of the tab&apos;s folder, chars or stages, which stays as it is.</extracomment>
        <translation>Pesquisar em %1...</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Por nome</translation>
    </message>
    <message>
        <source>Sort by Name (Reverse)</source>
        <translation>Por nome (inverso)</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>Por data</translation>
    </message>
    <message>
        <source>Sort by Date (Reverse)</source>
        <translation>Por data (inverso)</translation>
    </message>
    <message>
        <source>Sort by Folder</source>
        <translation>Por pasta</translation>
    </message>
    <message>
        <source>Sort by Folder (Reverse)</source>
        <translation>Por pasta (inverso)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Copiar selecionados</translation>
    </message>
    <message>
        <source>Random Select</source>
        <translation>Seleção aleatória</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>DEF Files (*.def);;All Files (*)</source>
        <extracomment>The file dialogs&apos; filters; the patterns in parentheses stay as they are.</extracomment>
        <translation>Arquivos DEF (*.def);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>%1[*] - Varnholt</source>
        <extracomment>The window&apos;s title once a file is loaded: its name, the mark of unsaved changes, the program&apos;s name.</extracomment>
        <translation>%1[*] - Varnholt</translation>
    </message>
    <message>
        <source>not enough memory to show it</source>
        <translation>memória insuficiente para exibi-lo</translation>
    </message>
    <message>
        <source>Failed to load %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Não foi possível carregar %1: %2</translation>
    </message>
    <message>
        <source>Save the roster text first?</source>
        <translation>Salvar primeiro o texto editado?</translation>
    </message>
    <message>
        <source>Save the changes to %1 first?</source>
        <translation>Salvar primeiro as alterações em %1?</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>Failed to save select.def file: </source>
        <translation>Não foi possível salvar o arquivo select.def: </translation>
    </message>
    <message>
        <source>Select EXE file</source>
        <translation>Escolher arquivo EXE</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>Arquivos executáveis (*.exe)</translation>
    </message>
    <message>
        <source>Failed to start EXE file: </source>
        <translation>Não foi possível iniciar o arquivo EXE: </translation>
    </message>
    <message>
        <source>Failed to open folder: </source>
        <translation>Não foi possível abrir a pasta: </translation>
    </message>
    <message>
        <source> (Last Modified: </source>
        <translation> (Modificado em: </translation>
    </message>
</context>
<context>
    <name>Launching</name>
    <message>
        <source>explorer.exe could not be started</source>
        <translation>não foi possível iniciar o explorer.exe</translation>
    </message>
    <message>
        <source>xdg-open was not found on PATH</source>
        <translation>xdg-open não foi encontrado no PATH</translation>
    </message>
</context>
<context>
    <name>ReadingFiles</name>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>Windows error %1</source>
        <translation>erro do Windows %1</translation>
    </message>
    <message>
        <source>file too large (%1 MiB)</source>
        <translation>arquivo grande demais (%1 MiB)</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>memória insuficiente para lê-lo</translation>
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
            <numerusform>%n personagem</numerusform>
            <numerusform>%n personagens</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stage(s)</source>
        <translation>
            <numerusform>%n cenário</numerusform>
            <numerusform>%n cenários</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name missing files</source>
        <translation>
            <numerusform>%n linha aponta para arquivos ausentes</numerusform>
            <numerusform>%n linhas apontam para arquivos ausentes</numerusform>
        </translation>
    </message>
    <message>
        <source>Roster: not read, the text has more than %1 lines</source>
        <translation>Lista: não lida, o texto tem mais de %1 linhas</translation>
    </message>
    <message>
        <source>Stage file not found: %1</source>
        <extracomment>%1 is the path looked for, or several joined by &quot; or &quot;.</extracomment>
        <translation>Arquivo do cenário não encontrado: %1</translation>
    </message>
    <message>
        <source>Character file not found: %1</source>
        <translation>Arquivo do personagem não encontrado: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
</context>
</TS>
