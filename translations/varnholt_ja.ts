<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>FileEditorApp</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Failed to save settings: </source>
        <translation>設定を保存できませんでした: </translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>キャラクター</translation>
    </message>
    <message>
        <source>Stages</source>
        <translation>ステージ</translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation>フォルダーが選択されていません</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>フォルダーを選択</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Load select.def</source>
        <translation>select.def を読み込む</translation>
    </message>
    <message>
        <source>Select data def file</source>
        <translation>data の .def を選択</translation>
    </message>
    <message>
        <source>Save select.def</source>
        <translation>select.def を保存</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Search in %1...</source>
        <extracomment>%1 is the name of the tab&apos;s folder, chars or stages, which stays as it is.</extracomment>
        <translation>%1 内を検索...</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>名前順</translation>
    </message>
    <message>
        <source>Sort by Name (Reverse)</source>
        <translation>名前順 (逆順)</translation>
    </message>
    <message>
        <source>Sort by Date</source>
        <translation>日付順</translation>
    </message>
    <message>
        <source>Sort by Date (Reverse)</source>
        <translation>日付順 (逆順)</translation>
    </message>
    <message>
        <source>Sort by Folder</source>
        <translation>フォルダー順</translation>
    </message>
    <message>
        <source>Sort by Folder (Reverse)</source>
        <translation>フォルダー順 (逆順)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>選択をコピー</translation>
    </message>
    <message>
        <source>Random Select</source>
        <translation>ランダム選択</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>DEF Files (*.def);;All Files (*)</source>
        <extracomment>The file dialogs&apos; filters; the patterns in parentheses stay as they are.</extracomment>
        <translation>DEF ファイル (*.def);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>%1[*] - Varnholt</source>
        <extracomment>The window&apos;s title once a file is loaded: its name, the mark of unsaved changes, the program&apos;s name.</extracomment>
        <translation>%1[*] - Varnholt</translation>
    </message>
    <message>
        <source>not enough memory to show it</source>
        <translation>表示するためのメモリが足りません</translation>
    </message>
    <message>
        <source>Failed to load %1: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>%1 を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>Save the roster text first?</source>
        <translation>先に編集中のテキストを保存しますか？</translation>
    </message>
    <message>
        <source>Save the changes to %1 first?</source>
        <translation>先に %1 の変更を保存しますか？</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>Failed to save select.def file: </source>
        <translation>select.def ファイルを保存できませんでした: </translation>
    </message>
    <message>
        <source>Select EXE file</source>
        <translation>EXE ファイルを選択</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>実行ファイル (*.exe)</translation>
    </message>
    <message>
        <source>Failed to start EXE file: </source>
        <translation>EXE ファイルを起動できませんでした: </translation>
    </message>
    <message>
        <source>Failed to open folder: </source>
        <translation>フォルダーを開けませんでした: </translation>
    </message>
    <message>
        <source> (Last Modified: </source>
        <translation> (最終更新: </translation>
    </message>
</context>
<context>
    <name>Launching</name>
    <message>
        <source>explorer.exe could not be started</source>
        <translation>explorer.exe を起動できませんでした</translation>
    </message>
    <message>
        <source>xdg-open was not found on PATH</source>
        <translation>PATH に xdg-open が見つかりません</translation>
    </message>
</context>
<context>
    <name>ReadingFiles</name>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>Windows error %1</source>
        <translation>Windows エラー %1</translation>
    </message>
    <message>
        <source>file too large (%1 MiB)</source>
        <translation>ファイルが大きすぎます (%1 MiB)</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>読み込むためのメモリが足りません</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>Roster: %1, %2, %3</source>
        <extracomment>%1, %2 and %3 are the three counts that follow.</extracomment>
        <translation>登録: %1、%2、%3</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s)</source>
        <translation>
            <numerusform>キャラクター %n 人</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stage(s)</source>
        <translation>
            <numerusform>ステージ %n 個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name missing files</source>
        <translation>
            <numerusform>見つからないファイルを指す行 %n 行</numerusform>
        </translation>
    </message>
    <message>
        <source>Roster: not read, the text has more than %1 lines</source>
        <translation>登録: テキストが %1 行を超えるため読み取りません</translation>
    </message>
    <message>
        <source>Stage file not found: %1</source>
        <extracomment>%1 is the path looked for, or several joined by &quot; or &quot;.</extracomment>
        <translation>ステージのファイルが見つかりません: %1</translation>
    </message>
    <message>
        <source>Character file not found: %1</source>
        <translation>キャラクターのファイルが見つかりません: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> または </translation>
    </message>
</context>
</TS>
