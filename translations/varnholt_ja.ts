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
    <message>
        <source>The encoding the text was read in, in which it is saved</source>
        <translation>テキストを読み込んだ文字コード。保存もこの文字コードで行います</translation>
    </message>
    <message>
        <source>The text holds characters that %1 cannot hold.</source>
        <extracomment>%1 is the name of an encoding, such as Latin-1 or Shift_JIS.</extracomment>
        <translation>テキストに %1 で表せない文字が含まれています。</translation>
    </message>
    <message>
        <source>The first is on line %1. Saved as UTF-8, the file keeps every character, but programs that read it as %2 will not read them right.</source>
        <translation>最初の文字は %1 行目にあります。UTF-8 で保存するとすべての文字が保たれますが、%2 として読み込むプログラムでは正しく読めなくなります。</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>UTF-8 で保存</translation>
    </message>
    <message>
        <source>Load it</source>
        <extracomment>Loads the roster file that the game reads, which the text before the button names.</extracomment>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>The roster filter&apos;s choices: every entry, or only those the roster names, or only those it does not.</extracomment>
        <translation>すべて</translation>
    </message>
    <message>
        <source>In the roster</source>
        <translation>登録済み</translation>
    </message>
    <message>
        <source>Not in the roster</source>
        <translation>未登録</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>挿入</translation>
    </message>
    <message>
        <source>Show in roster</source>
        <translation>登録の行を表示</translation>
    </message>
    <message>
        <source>Remove from roster</source>
        <translation>登録から外す</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>パスをコピー</translation>
    </message>
    <message>
        <source>No portrait</source>
        <translation>ポートレートなし</translation>
    </message>
    <message>
        <source>Faces</source>
        <extracomment>A button that shows the list of characters as a grid of their faces, as the game&apos;s select screen does.</extracomment>
        <translation>顔</translation>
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
    <name>Portrait</name>
    <message>
        <source>The definition file cannot be read: %1</source>
        <translation>定義ファイルを読み込めません: %1</translation>
    </message>
    <message>
        <source>The definition names no sprite file in [Files].</source>
        <translation>定義ファイルの [Files] にスプライトファイルが指定されていません。</translation>
    </message>
    <message>
        <source>The sprite file %1 does not exist.</source>
        <translation>スプライトファイル %1 が存在しません。</translation>
    </message>
    <message>
        <source>The sprite file cannot be read: %1</source>
        <translation>スプライトファイルを読み込めません: %1</translation>
    </message>
    <message>
        <source>The sprite file is broken: %1.</source>
        <extracomment>%1 says what is wrong and where, for example &quot;sprite 9000,1 has the unknown format 7&quot;</extracomment>
        <translation>スプライトファイルが壊れています: %1。</translation>
    </message>
    <message>
        <source>%1 at byte %2 lies past the end of the file</source>
        <extracomment>%1 names a part of the sprite file, for example &quot;the sprite table&quot;</extracomment>
        <translation>バイト位置 %2 の%1がファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>sprite %1 has no size</source>
        <translation>スプライト %1 にサイズがありません</translation>
    </message>
    <message>
        <source>sprite %1 claims %2x%3 pixels, too many for a portrait</source>
        <translation>スプライト %1 は %2x%3 ピクセルとされていて、ポートレートには大きすぎます</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 copies from before its start</source>
        <translation>バイト位置 %2 のスプライト %1 の画像が先頭より前からコピーしようとしています</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 ends early</source>
        <translation>バイト位置 %2 のスプライト %1 の画像が途中で終わっています</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait (sprite %1).</source>
        <translation>ポートレート (スプライト %1) のためのメモリが足りません。</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>ヘッダー</translation>
    </message>
    <message>
        <source>its version %1 is not one this program knows</source>
        <translation>バージョン %1 にこのプログラムは対応していません</translation>
    </message>
    <message>
        <source>the sprite list runs in a circle or holds more than %1 sprites</source>
        <translation>スプライトの一覧が循環しているか、%1 個を超えるスプライトを含んでいます</translation>
    </message>
    <message>
        <source>a sprite node</source>
        <translation>スプライトのノード</translation>
    </message>
    <message>
        <source>the links of sprite %1 run too far</source>
        <translation>スプライト %1 のリンクの連鎖が長すぎます</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not come before it</source>
        <translation>スプライト %1 のリンク先 (スプライト番号 %2) がそれより前にありません</translation>
    </message>
    <message>
        <source>the picture of sprite %1</source>
        <translation>スプライト %1 の画像</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PCX picture of 8 bits in one plane</source>
        <translation>バイト位置 %2 のスプライト %1 の画像が 8 ビット 1 プレーンの PCX 画像ではありません</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 claims %3 bytes a line</source>
        <translation>バイト位置 %2 のスプライト %1 の画像は 1 行あたり %3 バイトとされています</translation>
    </message>
    <message>
        <source>the picture at byte %1 is too short for a palette</source>
        <translation>バイト位置 %1 の画像はパレットを含むには短すぎます</translation>
    </message>
    <message>
        <source>a palette</source>
        <translation>パレット</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 lies past the end of the file</source>
        <translation>バイト位置 %1 のスプライトテーブルがファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the sprite table claims more than %1 sprites</source>
        <translation>スプライトテーブルのスプライト数が %1 個を超えています</translation>
    </message>
    <message>
        <source>the sprite table</source>
        <translation>スプライトテーブル</translation>
    </message>
    <message>
        <source>the sprite table at byte %1 breaks off after %2 sprites</source>
        <translation>バイト位置 %1 のスプライトテーブルがスプライト %2 個で途切れています</translation>
    </message>
    <message>
        <source>the links of sprite %1 run in a circle or too far</source>
        <translation>スプライト %1 のリンクが循環しているか、連鎖が長すぎます</translation>
    </message>
    <message>
        <source>sprite %1 links to sprite number %2, which does not exist</source>
        <translation>スプライト %1 のリンク先 (スプライト番号 %2) が存在しません</translation>
    </message>
    <message>
        <source>sprite %1 has the unknown format %2</source>
        <translation>スプライト %1 の形式 %2 は不明な形式です</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 lies past the end of the file</source>
        <translation>バイト位置 %2 のスプライト %1 の画像がファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>the links of palette %1 run in a circle or too far</source>
        <translation>パレット %1 のリンクが循環しているか、連鎖が長すぎます</translation>
    </message>
    <message>
        <source>sprite %1 uses palette number %2, which does not exist</source>
        <translation>スプライト %1 が使うパレット番号 %2 が存在しません</translation>
    </message>
    <message>
        <source>the palette table</source>
        <translation>パレットテーブル</translation>
    </message>
    <message>
        <source>palette %1</source>
        <translation>パレット %1</translation>
    </message>
    <message>
        <source>the picture of sprite %1 at byte %2 is no PNG picture</source>
        <translation>バイト位置 %2 のスプライト %1 の画像が PNG 画像ではありません</translation>
    </message>
    <message>
        <source>the PNG picture of sprite %1 at byte %2 cannot be decoded</source>
        <translation>バイト位置 %2 のスプライト %1 の PNG 画像をデコードできません</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>ファイルが途中で終わっています</translation>
    </message>
    <message>
        <source>The sprite file has no portrait (sprite %1 or %2).</source>
        <extracomment>%1 and %2 are sprite numbers, each a group and an item, for example 9000,1</extracomment>
        <translation>スプライトファイルにポートレート (スプライト %1 または %2) がありません。</translation>
    </message>
    <message>
        <source>There is not enough memory for the portrait.</source>
        <translation>ポートレートのためのメモリが足りません。</translation>
    </message>
    <message>
        <source>by %1</source>
        <extracomment>Under a character&apos;s portrait: %1 is the author named in the character&apos;s file.</extracomment>
        <translation>作者: %1</translation>
    </message>
    <message>
        <source>There was not enough memory to read the portrait.</source>
        <translation>ポートレートを読み込むためのメモリが足りませんでした。</translation>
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
    <message>
        <source>%1, %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the count of duplicate lines that follows them.</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate line(s)</source>
        <translation>
            <numerusform>重複した行 %n 行</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n slot(s)</source>
        <extracomment>%1 is the number of select-screen cells the roster takes, %n the number the screen has.</extracomment>
        <translation>
            <numerusform>枠 %1 / %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 will not show</source>
        <extracomment>%1 is the slot count before it, %2 the count of characters beyond the select screen&apos;s last cell.</extracomment>
        <translation>%1: %2が表示されません</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>%1 is the roster&apos;s counts, %2 the select screen&apos;s slots taken.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Also on line %1</source>
        <extracomment>%1 is the number of the earlier line naming the same file, counted from 1.</extracomment>
        <translation>%1 行目にもあります</translation>
    </message>
    <message numerus="yes">
        <source>Not shown: the select screen has %n slot(s)</source>
        <translation>
            <numerusform>表示されません: 選択画面の枠は %n 個です</numerusform>
        </translation>
    </message>
    <message>
        <source>The game reads %1</source>
        <extracomment>%1 is the path of the roster file the game reads, relative to the game folder.</extracomment>
        <translation>ゲームが読むのは %1 です</translation>
    </message>
</context>
</TS>
