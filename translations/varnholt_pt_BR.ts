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
    <message>
        <source>The encoding the text was read in, in which it is saved</source>
        <translation>A codificação em que o texto foi lido e em que ele é salvo</translation>
    </message>
    <message>
        <source>The text holds characters that %1 cannot hold.</source>
        <extracomment>%1 is the name of an encoding, such as Latin-1 or Shift_JIS.</extracomment>
        <translation>O texto contém caracteres que %1 não consegue representar.</translation>
    </message>
    <message>
        <source>The first is on line %1. Saved as UTF-8, the file keeps every character, but programs that read it as %2 will not read them right.</source>
        <translation>O primeiro está na linha %1. Salvo como UTF-8, o arquivo mantém todos os caracteres, mas os programas que o leem como %2 não os lerão corretamente.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Salvar como UTF-8</translation>
    </message>
    <message>
        <source>Load it</source>
        <extracomment>Loads the roster file that the game reads, which the text before the button names.</extracomment>
        <translation>Carregá-lo</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>The roster filter&apos;s choices: every entry, or only those the roster names, or only those it does not.</extracomment>
        <translation>Todos</translation>
    </message>
    <message>
        <source>In the roster</source>
        <translation>Na lista</translation>
    </message>
    <message>
        <source>Not in the roster</source>
        <translation>Fora da lista</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inserir</translation>
    </message>
    <message>
        <source>Show in roster</source>
        <translation>Mostrar na lista</translation>
    </message>
    <message>
        <source>Remove from roster</source>
        <translation>Remover da lista</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Copiar caminho</translation>
    </message>
    <message>
        <source>No portrait</source>
        <translation>Sem retrato</translation>
    </message>
    <message>
        <source>Faces</source>
        <extracomment>A button that shows the list of characters as a grid of their faces, as the game&apos;s select screen does.</extracomment>
        <translation>Rostos</translation>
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
    <name>Portrait</name>
    <message>
        <source>The definition file cannot be read: %1</source>
        <translation>Não é possível ler o arquivo de definição: %1</translation>
    </message>
    <message>
        <source>The definition names no sprite file in [Files].</source>
        <translation>A definição não indica nenhum arquivo de sprites em [Files].</translation>
    </message>
    <message>
        <source>The sprite file %1 does not exist.</source>
        <translation>O arquivo de sprites %1 não existe.</translation>
    </message>
    <message>
        <source>The sprite file cannot be read: %1</source>
        <translation>Não é possível ler o arquivo de sprites: %1</translation>
    </message>
    <message>
        <source>The sprite file is broken: %1.</source>
        <extracomment>%1 says what is wrong and where, for example &quot;sprite 9000,1 has the unknown format 7&quot;</extracomment>
        <translation>O arquivo de sprites está danificado: %1.</translation>
    </message>
    <message>
        <source>%1 at byte %2 lies past the end of the file</source>
        <extracomment>%1 names a part of the sprite file, for example &quot;the sprite table&quot;</extracomment>
        <translation>%1 no byte %2 fica além do fim do arquivo</translation>
    </message>
    <message>
        <source>sprite %1 has no size</source>
        <translation>o sprite %1 não tem tamanho</translation>
    </message>
    <message>
        <source>sprite %1 claims %2x%3 pixels, too many for a portrait</source>
        <translation>o sprite %1 declara %2x%3 pixels, demais para um retrato</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 copies from before its start</source>
        <translation>a imagem do sprite %1 no byte %2 copia de antes do seu início</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 ends early</source>
        <translation>a imagem do sprite %1 no byte %2 termina antes do esperado</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait (sprite %1).</source>
        <translation>Memória insuficiente para o retrato (sprite %1).</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>o cabeçalho</translation>
    </message>
    <message>
        <source>its version %1 is not one this program knows</source>
        <translation>sua versão %1 não é conhecida por este programa</translation>
    </message>
    <message>
        <source>the sprite list runs in a circle or holds more than %1 sprites</source>
        <translation>a lista de sprites forma um ciclo ou tem mais de %1 sprites</translation>
    </message>
    <message>
        <source>a sprite node</source>
        <translation>um nó de sprite</translation>
    </message>
    <message>
        <source>the links of sprite %1 run too far</source>
        <translation>os links do sprite %1 vão longe demais</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not come before it</source>
        <translation>o sprite %1 aponta para o sprite número %2, que não vem antes dele</translation>
    </message>
    <message>
        <source>the picture of sprite %1</source>
        <translation>a imagem do sprite %1</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PCX picture of 8 bits in one plane</source>
        <translation>a imagem do sprite %1 no byte %2 não é uma imagem PCX de 8 bits em um plano</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 claims %3 bytes a line</source>
        <translation>a imagem do sprite %1 no byte %2 declara %3 bytes por linha</translation>
    </message>
    <message>
        <source>the picture at byte %1 is too short for a palette</source>
        <translation>a imagem no byte %1 é curta demais para uma paleta</translation>
    </message>
    <message>
        <source>a palette</source>
        <translation>uma paleta</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 lies past the end of the file</source>
        <translation>a tabela de sprites no byte %1 fica além do fim do arquivo</translation>
    </message>
    <message>
        <source>the sprite table claims more than %1 sprites</source>
        <translation>a tabela de sprites declara mais de %1 sprites</translation>
    </message>
    <message>
        <source>the sprite table</source>
        <translation>a tabela de sprites</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 breaks off after %2 sprites</source>
        <translation>a tabela de sprites no byte %1 se interrompe após %2 sprites</translation>
    </message>
    <message>
        <source>the links of sprite %1 run in a circle or too far</source>
        <translation>os links do sprite %1 formam um ciclo ou vão longe demais</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not exist</source>
        <translation>o sprite %1 aponta para o sprite número %2, que não existe</translation>
    </message>
    <message>
        <source>sprite %1 has the unknown format %2</source>
        <translation>o sprite %1 tem o formato desconhecido %2</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 lies past the end of the file</source>
        <translation>a imagem do sprite %1 no byte %2 fica além do fim do arquivo</translation>
    </message>
    <message>
        <source>the links of palette %1 run in a circle or too far</source>
        <translation>os links da paleta %1 formam um ciclo ou vão longe demais</translation>
    </message>
    <message>
        <source>sprite %1 uses palette number %2, which does not exist</source>
        <translation>o sprite %1 usa a paleta número %2, que não existe</translation>
    </message>
    <message>
        <source>the palette table</source>
        <translation>a tabela de paletas</translation>
    </message>
    <message>
        <source>palette %1</source>
        <translation>a paleta %1</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PNG picture</source>
        <translation>a imagem do sprite %1 no byte %2 não é uma imagem PNG</translation>
    </message>
    <message>
        <source>the PNG picture of sprite %1 at byte %2 cannot be decoded</source>
        <translation>a imagem PNG do sprite %1 no byte %2 não pode ser decodificada</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>o arquivo termina antes do esperado</translation>
    </message>
    <message>
        <source>The sprite file has no portrait (sprite %1 or %2).</source>
        <extracomment>%1 and %2 are sprite numbers, each a group and an item, for example 9000,1</extracomment>
        <translation>O arquivo de sprites não tem retrato (sprite %1 ou %2).</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait.</source>
        <translation>Memória insuficiente para o retrato.</translation>
    </message>
    <message>
        <source>by %1</source>
        <extracomment>Under a character&apos;s portrait: %1 is the author named in the character&apos;s file.</extracomment>
        <translation>por %1</translation>
    </message>
    <message>
        <source>There was not enough memory to read the portrait.</source>
        <translation>Não houve memória suficiente para ler o retrato.</translation>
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
    <message>
        <source>%1, %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the count of duplicate lines that follows them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate line(s)</source>
        <translation>
            <numerusform>%n linha duplicada</numerusform>
            <numerusform>%n linhas duplicadas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n slot(s)</source>
        <extracomment>%1 is the number of select-screen cells the roster takes, %n the number the screen has.</extracomment>
        <translation>
            <numerusform>%1 de %n vaga</numerusform>
            <numerusform>%1 de %n vagas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 will not show</source>
        <extracomment>%1 is the slot count before it, %2 the count of characters beyond the select screen&apos;s last cell.</extracomment>
        <translation>%1: %2 fora da tela</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the select screen&apos;s slots taken.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Also on line %1</source>
        <extracomment>%1 is the number of the earlier line naming the same file, counted from 1.</extracomment>
        <translation>Também na linha %1</translation>
    </message>
    <message numerus="yes">
        <source>Not shown: the select screen has %n slot(s)</source>
        <translation>
            <numerusform>Não aparece: a tela de seleção tem %n vaga</numerusform>
            <numerusform>Não aparece: a tela de seleção tem %n vagas</numerusform>
        </translation>
    </message>
    <message>
        <source>The game reads %1</source>
        <extracomment>%1 is the path of the roster file the game reads, relative to the game folder.</extracomment>
        <translation>O jogo lê %1</translation>
    </message>
</context>
</TS>
