"""The user's guide, English and Japanese: every page's text and the frame they share, written as HTML
into the folder given (the build does this; the portable folder ships the result as docs/).

    python3 docs/guide/make_guide.py OUTPUT_FOLDER
"""
import html
import pathlib
import sys

out = pathlib.Path(sys.argv[1])

PAGES = ["index", "popup", "edit", "macros", "history", "stock", "settings", "plugins", "files", "backups", "language",
         "install", "reporting"]
TITLES = {
 "en": {"index": "Getting started", "popup": "The popup and its keys", "macros": "Macros", "history": "History folders and item options",
        "stock": "Stock mode", "settings": "Settings", "plugins": "Data plug-ins and file formats", "files": "Portable mode and where files live",
        "reporting": "Reporting a problem", "edit": "The edit dialog and its lists", "backups": "Backups and restoring",
        "language": "The interface language", "install": "Installing and uninstalling"},
 "ja": {"index": "はじめに", "popup": "ポップアップとキー操作", "macros": "マクロ", "history": "履歴フォルダーと項目のオプション",
        "stock": "ストックモード", "settings": "設定", "plugins": "データプラグインとファイル形式", "files": "ポータブルモードとファイルの場所",
        "reporting": "問題の報告", "edit": "編集ダイアログとその一覧", "backups": "バックアップと復元",
        "language": "表示言語", "install": "インストールとアンインストール"},
}
GUIDE = {"en": "Vrilo3 SE User's Guide", "ja": "Vrilo3 SE ユーザーガイド"}
OTHER = {"en": ("ja", "日本語"), "ja": ("en", "English")}

BODY = {}
def page(lang, name, text):
    BODY[(lang, name)] = text


def picture(lang, name, caption):
    """A screenshot of the real program (taken by the test run: tests/e2e/guide_pictures.py)."""
    return (f'<figure><img src="../images/{lang}/{name}.png" alt="{html.escape(caption)}">'
            f'<figcaption>{html.escape(caption)}</figcaption></figure>')

# ------------------------------------------------------------------ English
page("en", "index", """
<p>Vrilo3 SE keeps your short texts &mdash; greetings, addresses, signatures, code fragments &mdash; in a tree of folders.
Press a hotkey in any program and the tree pops up by the text caret; choose an item and it is typed into that program
through the clipboard. It can also record what you copy and collect copied texts in <a href="stock.html">stock mode</a>.</p>
<h2>The first start</h2>
<ol>
<li>Start <code>vrilo3.exe</code>. The program runs in the notification area (the icon by the clock); it has no main window.</li>
<li>The first time, the dialog &ldquo;Preparing Data Files&rdquo; asks for a data file: <b>Create</b> makes a new one
(extension <code>.v3d</code>), <b>Open Existing File</b> picks one you have, <b>Quit</b> ends the program.</li>
<li>The data file is written whenever the popup closes and when the program ends.</li>
</ol>
<h2>Your first paste</h2>
<ol>
<li>Right-click the icon and choose <b>Add New Data(N)...</b>. Type a text, for example <code>Best regards,</code>, and press OK.
The new item is placed first in the tree.</li>
<li>Open any editor, for example Notepad, and press <kbd>Alt</kbd>+<kbd>X</kbd>. The popup opens at the caret.</li>
<li>Move to the item with the arrow keys and press <kbd>Enter</kbd>: the text is pasted. <kbd>Esc</kbd> closes the popup
without pasting.</li>
</ol>
<p>The popup's right-click menu (or the <kbd>Menu</kbd> key) edits the tree: new items and folders, rename, delete, copy and
paste items, import and export. See <a href="popup.html">the popup and its keys</a>.</p>
<h2>The icon's menu</h2>
<table>
<tr><th>Command</th><th>What it does</th></tr>
<tr><td>Switch Stock Mode(R)</td><td>turns <a href="stock.html">stock mode</a> on or off</td></tr>
<tr><td>Add New Data(N)...</td><td>a new item, first at the top of the tree</td></tr>
<tr><td>Switch Data File(S)...</td><td>opens another data file, in the native format or a <a href="plugins.html">plug-in's format</a></td></tr>
<tr><td>Export Whole Data(E)...</td><td>writes a copy of the whole tree to a file; the current data file stays as it is</td></tr>
<tr><td>Rebuild Data Tree View(D)</td><td>builds the popup's tree anew (for example to remove the check boxes of Select Multiple Item)</td></tr>
<tr><td>Settings(T)...</td><td>the <a href="settings.html">settings dialog</a></td></tr>
<tr><td>Help(H)</td><td>User's Guide(G): this guide; Reporting a Problem(R); About Vrilo3 SE(V)</td></tr>
<tr><td>Exit(X)</td><td>saves the data and ends the program</td></tr>
</table>
""")
page("en", "popup", picture("en", "popup", "The popup by the caret, a folder open") + """
<p>The popup opens with the popup hotkey (<kbd>Alt</kbd>+<kbd>X</kbd> unless you changed it in the settings, or a double tap
of <kbd>Shift</kbd>, <kbd>Ctrl</kbd> or <kbd>Alt</kbd>) or with a left click on the icon.</p>
<table>
<tr><th>Key</th><th>Action</th></tr>
<tr><td><kbd>Up</kbd> <kbd>Down</kbd> <kbd>Left</kbd> <kbd>Right</kbd></td><td>move through the tree, open and close folders</td></tr>
<tr><td><kbd>Enter</kbd>, double click</td><td>paste the selected item; on a folder, open or close it</td></tr>
<tr><td><kbd>Esc</kbd></td><td>close the popup without pasting</td></tr>
<tr><td><kbd>Space</kbd> / <kbd>Shift</kbd>+<kbd>Space</kbd></td><td>next / previous visible item</td></tr>
<tr><td><kbd>Shift</kbd>+<kbd>Down</kbd> / <kbd>Up</kbd></td><td>next / previous folder</td></tr>
<tr><td><kbd>Shift</kbd>+<kbd>Left</kbd></td><td>close the folders above the selection</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>Left</kbd></td><td>close all folders</td></tr>
<tr><td><kbd>Tab</kbd></td><td>mark the item with a check box; marked items are pasted together, in the order you marked them</td></tr>
<tr><td><kbd>F2</kbd></td><td>rename the item</td></tr>
<tr><td><kbd>Delete</kbd></td><td>delete the item (you are asked first)</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>F</kbd>, <kbd>F3</kbd></td><td>find an item by its text; <kbd>F3</kbd> finds the next, <kbd>Shift</kbd>+<kbd>F3</kbd> the previous</td></tr>
<tr><td>letters</td><td>select the item whose name starts with what you type</td></tr>
<tr><td><kbd>Menu</kbd>, <kbd>Alt</kbd>, right click</td><td>the context menu: edit, delete, rename, icons, one-time or permanent, new data or folder, copy and paste items, import, export, settings</td></tr>
</table>
<p>Items can be dragged to another place. <b>Import Data</b> in the context menu reads a data file (also a
<a href="plugins.html">plug-in's format</a>) into a new folder &ldquo;Imported&rdquo; after the selected item; <b>Export Selected
Item</b> writes the selected item with everything inside it to a file.</p>
""" + picture("en", "context-menu", "The popup's context menu"))
page("en", "macros", """
<p>An item's text can contain <i>macro blocks</i>, which are worked out when the item is pasted. Text outside a block is pasted
as it is.</p>
<pre>&lt;vriloMACRO&gt;Today is $Y-$M-$D ($ddd).&lt;/vriloMACRO&gt;</pre>
<h2>Inside a block</h2>
<table>
<tr><th>Write</th><th>Pasted as</th></tr>
<tr><td><code>$Y</code> <code>$y</code></td><td>year: 2026, 26</td></tr>
<tr><td><code>$M</code> <code>$MM</code></td><td>month: 01 &hellip; 12, Jan &hellip; Dec</td></tr>
<tr><td><code>$D</code></td><td>day of the month: 01 &hellip; 31</td></tr>
<tr><td><code>$ddd</code> <code>$dd</code> <code>$d</code></td><td>weekday: Sunday, Sun, 日</td></tr>
<tr><td><code>$H</code> <code>$h</code></td><td>hour: 00 &hellip; 23, 00 &hellip; 11</td></tr>
<tr><td><code>$m</code> <code>$s</code></td><td>minute, second</td></tr>
<tr><td><code>$AMPM</code> <code>$ampm</code></td><td>AM / PM, 午前 / 午後</td></tr>
<tr><td><code>$SEL</code></td><td>the text selected in the program you paste into</td></tr>
<tr><td><code>$CLIP</code></td><td>the text on the clipboard</td></tr>
<tr><td><code>$SHELL&lt;</code>command<code>&gt;$SHELL</code></td><td>starts the program; pastes nothing</td></tr>
<tr><td><code>$RELATE&lt;</code>file or address<code>&gt;$RELATE</code></td><td>opens it with its program; pastes nothing</td></tr>
<tr><td><code>$PLUG-IN&lt;</code>library,parameter<code>&gt;$PLUG-IN</code></td><td>what the macro plug-in answers</td></tr>
</table>
<h2>Examples</h2>
<pre>&lt;vriloMACRO&gt;&lt;b&gt;$SEL&lt;/b&gt;&lt;/vriloMACRO&gt;              makes the selection bold in HTML
&lt;vriloMACRO&gt;&gt; $CLIP&lt;/vriloMACRO&gt;                  quotes the clipboard text
&lt;vriloMACRO&gt;$RELATE&lt;https://example.org/&gt;$RELATE&lt;/vriloMACRO&gt;   opens a web page
&lt;vriloMACRO&gt;$PLUG-IN&lt;plugin\\v3macro.dll,uuid&gt;$PLUG-IN&lt;/vriloMACRO&gt; a fresh UUID</pre>
<p>The macro plug-in <code>plugin\\v3macro.dll</code> answers <code>uuid</code> (a random UUID), <code>user</code> (your
logon name) and <code>computer</code> (the computer's name).</p>
<h2>Safe with outside text</h2>
<ul>
<li>A plug-in library is named by its file in the <code>plugin</code> folder of the program (<code>v3macro.dll</code> or
<code>plugin\\v3macro.dll</code>); a drive, a network path, <code>..</code> or <code>:</code> in the name is refused with a message.</li>
<li>In <code>$SHELL</code>, a word holding <code>$CLIP</code> or <code>$SEL</code> is handed to the program as one quoted argument,
whatever the text holds. For the command interpreter (<code>cmd</code>, <code>.bat</code>, <code>.cmd</code>), text holding
<code>&amp; | &lt; &gt; ^ % "</code> is refused with a message, since it would read them as commands even inside quotes.</li>
<li>In <code>$RELATE</code>, clipboard or selected text opens without a question only as a <code>http:</code>, <code>https:</code>
or <code>mailto:</code> address; anything else is shown first and opened only when you agree.</li>
</ul>
<h2>Items from other files</h2>
<p>Items you import, find in a data file you switch to, or that history folders and direct copies made from copied text, may
start programs, open documents or call plug-ins. Before such an
item first does so, a window shows exactly what it will run: <b>Run</b> runs it this time, <b>Run always for this item</b> from
now on, <b>Cancel</b> runs none of it. The question is kept with the item (as the line <code>launch=ask</code> of its options)
until you agree for good or edit the item yourself. Such items also get the icon of what they do, and the import's message says
how many there are.</p>
<h2>Key presses</h2>
<p><code>&lt;vriloMACRO_KEY&gt;</code>keys<code>&lt;/vriloMACRO_KEY&gt;</code> presses keys between the pieces of text,
for example <code>Name:&lt;vriloMACRO_KEY&gt;TAB&lt;/vriloMACRO_KEY&gt;Address:</code> fills two fields of a form.
Several keys are pressed together when joined by commas (<code>CTRL,HOME</code>); <code>TAB;3;100</code> presses Tab three times,
100 ms apart. The options <code>beforkey</code> and <code>afterkey</code> of an item or folder press keys before and after the
text (<code>afterkey=ENTER</code>).</p>
<p>The option <code>macro=no</code> on an item or a folder pastes its texts exactly as written.</p>
""")
page("en", "history", """
<p>A <i>history folder</i> receives every text you copy. Make one with the edit dialog (kind &ldquo;history folder&rdquo;)
or change a folder's kind; a copied text is added at its top, and the oldest ones go when the folder is full.</p>
<p>Folders and items carry <i>options</i>: lines of the form <code>key=value</code> in the edit dialog's option box. An option on
a folder applies to everything inside it unless an item sets it itself. <code>yes</code> and <code>no</code> stand for 1 and 0.</p>
<table>
<tr><th>Option</th><th>On</th><th>Meaning</th></tr>
<tr><td><code>count=20</code></td><td>history folder</td><td>the most texts it keeps (2 when missing)</td></tr>
<tr><td><code>lock=no</code></td><td>history folder</td><td>texts are added as one-time items (pasted once, then deleted)</td></tr>
<tr><td><code>titlelen=40</code></td><td>history folder</td><td>length of the names made for copied texts (1 &hellip; 255; 32 otherwise)</td></tr>
<tr><td><code>number=no</code></td><td>history folder</td><td>names without a running number</td></tr>
<tr><td><code>archiveunit=10</code></td><td>history folder</td><td>keeps 10 texts at its top and moves older ones into archive folders of 10</td></tr>
<tr><td><code>duplicationcheck=no</code></td><td>history folder</td><td>also adds a text equal to the previous one</td></tr>
<tr><td><code>clearrec=yes</code></td><td>any folder</td><td>its contents are not saved: the folder starts empty after a restart</td></tr>
<tr><td><code>hotkey=Ctrl+Alt+J</code></td><td>folder or item</td><td>a hotkey of its own: a folder opens the popup on it, an item is pasted at once</td></tr>
<tr><td><code>directcopykey=Ctrl+Alt+K</code></td><td>folder or item</td><td>a hotkey that copies the selected text into the folder, or into the item
(a text that its program marks as private, as password managers do, is kept only if you say so when asked)</td></tr>
<tr><td><code>macro=no</code></td><td>folder or item</td><td>pastes texts without working out <a href="macros.html">macros</a></td></tr>
<tr><td><code>move=yes</code></td><td>folder or item</td><td>a pasted item moves to the top of its folder</td></tr>
<tr><td><code>beforkey=</code>, <code>afterkey=</code></td><td>folder or item</td><td>keys pressed before and after the text</td></tr>
</table>
""")
page("en", "stock", """
<p>Stock mode collects what you copy and pastes it back in order. Turn it on with <kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>S</kbd>
(or &ldquo;Switch Stock Mode&rdquo; in the icon's menu); the icon changes while it is on.</p>
<ol>
<li>Copy several texts one after the other in any program. Each one is kept as a <i>one-time item</i> at the top of the tree
(and a sound plays).</li>
<li>Paste with the program's own paste key (<kbd>Ctrl</kbd>+<kbd>V</kbd>): the texts come back one by one, the one copied first
first (or the one copied last first, as the settings say). Each pasted one-time item is deleted.</li>
<li>Turn stock mode off with the same hotkey.</li>
</ol>
<p>In the settings you choose the order, whether stock mode turns itself off when the stock is empty, whether the collected items
are deleted when it is turned off, whether a repeated text is collected again, and the sounds.</p>
<p>One-time items are never written to the native data file.</p>
""")
page("en", "settings", """
<p>&ldquo;Settings...&rdquo; in the icon's menu (or in the popup's context menu) opens the settings dialog. OK saves the settings
at once; Cancel undoes every change made in the dialog.</p>
<ul>
<li><b>General</b>: the popup hotkey and the stock-mode hotkey (a key combination or a double tap of Shift, Ctrl or Alt), what a
click on the icon does, starting with Windows.</li>
<li><b>Stock mode</b>: the order of pasting, turning off, sounds.</li>
<li><b>Popup</b>: where the popup opens (by the caret, by the mouse, a corner of the screen), keeping the selection, typing to
select.</li>
<li><b>Style</b>: font, colours, border, opacity and the item icons; "Read Style Settings File" fills the page from a style file (a small JSON file).</li>
<li><b>Key Event</b>: the copy and paste keys used for each program, chosen by its window caption, for programs that do not take
<kbd>Ctrl</kbd>+<kbd>C</kbd> / <kbd>Ctrl</kbd>+<kbd>V</kbd> (see <a href="#bywindow">below</a>).</li>
<li><b>Advanced</b>: clipboard timing, how often the active window is checked, and the programs whose copies are never
recorded (for example a password manager).</li>
</ul>
<p>The settings live in <code>settings.json</code> and the program's state (window sizes, the data file) in
<code>state.json</code>, both plain JSON; see <a href="files.html">where files live</a>. Hold <kbd>Shift</kbd> while the program
starts to be offered to reset both files.</p>
<h2 id="bywindow">Keys and messages by window, and consoles</h2>
<p>Each record of &ldquo;Configuration for Specific Windows&rdquo; on the Key Event page is used for the windows it matches: by
their caption (begins with, ends with, contains, exactly matches; upper and lower case count) or, with &ldquo;window class
is&rdquo;, by the name of their window class. Every matching record pastes the text once, in list order; when none matches, the
general keys are used. <b>Send as</b> chooses how copy and paste reach such a window: as keys (with or without scan codes), or as a
window <b>message</b> that the program handles itself, written as three hexadecimal numbers: the message, its wParam and its
lParam (for example <code>302,0,0</code> is WM_PASTE, which edit fields take). The Copy and Paste columns show the keys, or
&ldquo;message 0x&hellip;&rdquo; for a record that sends a message. The program waits until the window has handled a paste
message before the clipboard changes again (for the next piece of a key press, or to put the old clipboard back); a window that
does not answer within two seconds is reported, as the text may not have been pasted. After a paste by keys the program waits the
<b>Paste Delay</b>, and beyond it until the window has read the text from the clipboard, before the clipboard changes again; a
window where the paste key does nothing holds it up for at most two seconds from the paste.</p>
<p><b>Consoles.</b> A console window (Command Prompt, PowerShell) takes <kbd>Ctrl</kbd>+<kbd>V</kbd> as a typed control
character, and <kbd>Ctrl</kbd>+<kbd>C</kbd> stops the running command. The first start therefore adds two records: windows of the
class <code>ConsoleWindowClass</code> (the Windows console) paste and copy with the commands of the console's own Edit menu
(WM_COMMAND <code>111,fff1,0</code> and <code>111,fff0,0</code>), and windows of the class <code>WineConsoleClass</code> (the
console under Wine) with <code>111,112,0</code> and <code>111,111,0</code>. A console pastes as it would from its menu: each line
break runs the line typed so far. Windows Terminal takes <kbd>Ctrl</kbd>+<kbd>V</kbd> itself and needs no record. Deleting the
records is kept: they come back only with new settings (a settings file without any records key).</p>
<p><b>Hotkeys that cannot be had.</b> When another program (or another hotkey of Vrilo3 SE) already uses a hotkey, the program
names it once at start, with what it is for; in the settings dialog, OK names the field and leaves the dialog open.</p>
""")
page("en", "plugins", """
<p>Besides its own format (<code>.v3d</code>) the program reads and writes every format for which a <i>data plug-in</i> is in
the folder <code>rw_plugin</code> beside <code>vrilo3.exe</code>. Two ship with the program:</p>
<table>
<tr><th>Plug-in</th><th>Format</th><th>For</th></tr>
<tr><td><code>v3json.dll</code></td><td>&ldquo;Vrilo3 JSON&rdquo;, <code>.v3json</code></td><td>the tree as readable JSON: keep your
collection in version control and edit it in a text editor. The program writes it in one fixed form, so a file that is read and
saved again stays the same byte for byte. Members that the program does not know (added by you or another tool) are kept where
they are. <code>docs\\v3json.schema.json</code> in the program folder describes the format for other tools.</td></tr>
<tr><td><code>v3tsv.dll</code></td><td>tab-separated values, <code>.tsv</code></td><td>one row per item for spreadsheets: the
title, data, options, folder path, kind, icon, id and times, as spreadsheets read and write them with their usual settings: a
text that starts with a quote or holds a tab or a line break is in quotes, with its quotes doubled. Files from older versions,
which wrote line breaks as <code>\\n</code>, still import.</td></tr>
</table>
<h2>Using another format</h2>
<ul>
<li><b>Switch Data File...</b>: choose the file type in the dialog, or type a name that ends in the format's extension. From then
on the file is read and written in that format.</li>
<li><b>Export Whole Data...</b> and <b>Export Selected Item...</b>: the native type comes first; choose another type, or type a
name ending in <code>.v3json</code> or <code>.tsv</code>.</li>
<li><b>Import Data</b> reads any of the formats into a folder &ldquo;Imported&rdquo;.</li>
</ul>
<p>A JSON file written by hand needs little: <code>{"items": [{"title": "Hi", "data": "Hello"}, {"title": "Mail",
"children": [{"data": "Regards"}]}]}</code>. Missing ids and times are given when the file is read. A damaged file is refused with
the reason (for example the line and column of a JSON error), and the data loaded before stays.</p>
<p>Each read and write of a plug-in runs in <code>v3plughost.exe</code> beside the program. A plug-in that fails inside
itself, or does not finish within 15 seconds (a second more for each megabyte of the file), is stopped: the file is refused with a
message that names the plug-in, and your data stays as it was.</p>
<p>Writing your own plug-in: see <code>docs/PLUGINS.md</code> in the source code.</p>
""")
page("en", "files", """
<h2>Where files live</h2>
<table>
<tr><th>File</th><th>Where</th></tr>
<tr><td><code>settings.json</code>, <code>state.json</code>, <code>debug.log</code>, your own <code>snippets.json</code></td>
<td><code>%APPDATA%\\Vrilo3</code> (the roaming application-data folder), or the program folder in portable mode</td></tr>
<tr><td>the data file</td><td>wherever you created or chose it; <code>state.json</code> remembers it</td></tr>
<tr><td>backups of the data file</td><td><code>backup</code> beside <code>settings.json</code>: up to five generations of each data
file, named after it with a tag of its folder (<code>data.4a2e8762-20270103-101500.v3d</code>), so that files of one name in
different folders keep their own</td></tr>
<tr><td>data plug-ins</td><td><code>rw_plugin</code> in the program folder</td></tr>
<tr><td>macro plug-ins</td><td><code>plugin</code> in the program folder (only there)</td></tr>
<tr><td>snippets and option templates of each language</td><td><code>_locale</code> in the program folder</td></tr>
<tr><td>this guide</td><td><code>docs</code> in the program folder</td></tr>
</table>
<h2>Portable mode</h2>
<p>Put a file or folder named <code>FORCE_INTO_PORTABLE_MODE</code> beside <code>vrilo3.exe</code>: the settings, the state and
the log are then kept in the program folder, and nothing is written to the application-data folder. Copy the whole folder to a USB
stick and take your texts with you.</p>
<p>A portable copy belongs in a folder that only you can write, such as one inside your user profile
(<code>%USERPROFILE%\\Vrilo3</code>), never directly under <code>C:\\</code>, where other users may add files. If the program
folder, <code>rw_plugin</code> or <code>plugin</code> can be written by others (on a drive without access rules, such as most USB
sticks, by anyone), the program says so once at start and loads no plug-ins in that session: a library put there by someone else
would run as you.</p>
<p>The release archive <code>Vrilo3-&lt;version&gt;.zip</code> holds the portable folder as it is.</p>
""")
page("en", "reporting", """
<p>The project has no public site yet. When something goes wrong, please note:</p>
<ol>
<li>what you did, what you expected and what happened instead;</li>
<li>the version from <b>Help(H) &gt; About Vrilo3 SE(V)</b> in the icon's menu;</li>
<li>your Windows version and the program you pasted into;</li>
<li>the debug log: end the program, open <code>settings.json</code> (see <a href="files.html">where files live</a>) in a text
editor, set <code>"debug": true</code>, start the program again and repeat what went wrong. The log is <code>debug.log</code>
beside <code>settings.json</code>. It names window captions, file paths, key codes and counts. Texts that you copied, pasted or
selected, the stock, the clipboard and the titles and texts of items never appear in it: each is written as its length and a short
tag (for example <code>&lt;12 chars #1a2b3c4d&gt;</code>), which is the same for the same text within one run and means nothing
outside it; a password manager's text is written as <code>&lt;private&gt;</code>. Look through the log before you pass it on.
At 5 MB it is renamed <code>debug.old.log</code> (replacing an older one) and a new <code>debug.log</code> begins. Set
<code>"debug"</code> back to <code>false</code> afterwards.</li>
</ol>
<p>Send that to the person or team that gave you the program.</p>
<p>Your data is safe meanwhile: a data file is written to a temporary file first and replaces the old one only when it is
complete.</p>
""")

# ------------------------------------------------------------------ Japanese
page("ja", "index", """
<p>Vrilo3 SE は、あいさつ文・住所・署名・コードの断片などの短いテキストをフォルダーのツリーに保存します。
どのプログラムでもホットキーを押すとテキストカーソルの位置にツリーが表示され、項目を選ぶとクリップボード経由でそのプログラムに入力されます。
コピーしたテキストを記録したり、<a href="stock.html">ストックモード</a>で集めたりすることもできます。</p>
<h2>初めての起動</h2>
<ol>
<li><code>vrilo3.exe</code> を起動します。プログラムは通知領域(時計の横のアイコン)で動き、メインウィンドウはありません。</li>
<li>初回は「データファイルの準備」ダイアログでデータファイルを指定します。<b>作成</b>で新しいファイル(拡張子 <code>.v3d</code>)を作り、
<b>既存のファイルを開く</b>で手持ちのファイルを選び、<b>終了</b>でプログラムを終えます。</li>
<li>データファイルはポップアップを閉じるたびと、プログラムの終了時に書き込まれます。</li>
</ol>
<h2>最初の貼り付け</h2>
<ol>
<li>アイコンを右クリックして<b>新しいデータを追加(N)...</b>を選びます。たとえば <code>よろしくお願いいたします。</code> と入力して OK を押すと、
新しい項目がツリーの先頭に入ります。</li>
<li>メモ帳などのエディターを開いて <kbd>Alt</kbd>+<kbd>X</kbd> を押すと、カーソルの位置にポップアップが開きます。</li>
<li>矢印キーで項目に移り <kbd>Enter</kbd> を押すと、テキストが貼り付けられます。<kbd>Esc</kbd> で貼り付けずに閉じます。</li>
</ol>
<p>ポップアップの右クリックメニュー(または<kbd>アプリケーション</kbd>キー)でツリーを編集できます。新しい項目やフォルダー、名前の変更、削除、
項目のコピーと貼り付け、インポートとエクスポートなどです。<a href="popup.html">ポップアップとキー操作</a>を参照してください。</p>
<h2>アイコンのメニュー</h2>
<table>
<tr><th>コマンド</th><th>働き</th></tr>
<tr><td>ストックモードの切り替え(R)</td><td><a href="stock.html">ストックモード</a>のオンとオフ</td></tr>
<tr><td>新しいデータを追加(N)...</td><td>ツリーの先頭に新しい項目を追加</td></tr>
<tr><td>データファイルの切り替え(S)...</td><td>別のデータファイルを開く(独自形式または<a href="plugins.html">プラグインの形式</a>)</td></tr>
<tr><td>全データのエクスポート(E)...</td><td>ツリー全体の写しをファイルに書き出す(現在のデータファイルはそのまま)</td></tr>
<tr><td>データツリー表示の再構築(D)</td><td>ポップアップのツリーを作り直す(複数選択のチェックボックスを消すときなど)</td></tr>
<tr><td>設定(T)...</td><td><a href="settings.html">設定ダイアログ</a></td></tr>
<tr><td>ヘルプ(H)</td><td>ユーザーガイド(G): このガイド、問題の報告(R)、Vrilo3 SE について(V)</td></tr>
<tr><td>終了(X)</td><td>データを保存してプログラムを終了</td></tr>
</table>
""")
page("ja", "popup", picture("ja", "popup", "キャレットのそばに開いたポップアップ(フォルダーを開いたところ)") + """
<p>ポップアップはホットキー(設定で変えていなければ <kbd>Alt</kbd>+<kbd>X</kbd>。<kbd>Shift</kbd>・<kbd>Ctrl</kbd>・<kbd>Alt</kbd>
の 2 回押しにもできます)か、アイコンの左クリックで開きます。</p>
<table>
<tr><th>キー</th><th>動作</th></tr>
<tr><td><kbd>↑</kbd> <kbd>↓</kbd> <kbd>←</kbd> <kbd>→</kbd></td><td>ツリー内の移動、フォルダーの開閉</td></tr>
<tr><td><kbd>Enter</kbd>、ダブルクリック</td><td>選んだ項目を貼り付け。フォルダーでは開閉</td></tr>
<tr><td><kbd>Esc</kbd></td><td>貼り付けずに閉じる</td></tr>
<tr><td><kbd>Space</kbd> / <kbd>Shift</kbd>+<kbd>Space</kbd></td><td>次 / 前の表示されている項目</td></tr>
<tr><td><kbd>Shift</kbd>+<kbd>↓</kbd> / <kbd>↑</kbd></td><td>次 / 前のフォルダー</td></tr>
<tr><td><kbd>Shift</kbd>+<kbd>←</kbd></td><td>選択項目の上のフォルダーを閉じる</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>←</kbd></td><td>すべてのフォルダーを閉じる</td></tr>
<tr><td><kbd>Tab</kbd></td><td>項目にチェックを付ける。チェックした項目は付けた順にまとめて貼り付けられます</td></tr>
<tr><td><kbd>F2</kbd></td><td>名前の変更</td></tr>
<tr><td><kbd>Delete</kbd></td><td>項目の削除(確認があります)</td></tr>
<tr><td><kbd>Ctrl</kbd>+<kbd>F</kbd>、<kbd>F3</kbd></td><td>テキストで項目を検索。<kbd>F3</kbd> で次、<kbd>Shift</kbd>+<kbd>F3</kbd> で前</td></tr>
<tr><td>文字キー</td><td>入力した文字で始まる名前の項目を選ぶ</td></tr>
<tr><td><kbd>アプリケーション</kbd>、<kbd>Alt</kbd>、右クリック</td><td>コンテキストメニュー: 編集、削除、名前の変更、アイコン、一時/常駐データ、新しいデータやフォルダー、項目のコピーと貼り付け、インポート、エクスポート、設定</td></tr>
</table>
<p>項目はドラッグで移動できます。コンテキストメニューの<b>データのインポート</b>はデータファイル(<a href="plugins.html">プラグインの形式</a>も可)を
選択項目の後ろの新しいフォルダー「インポート」に読み込みます。<b>選択項目のエクスポート</b>は選んだ項目とその中身をファイルに書き出します。</p>
""" + picture("ja", "context-menu", "ポップアップのコンテキストメニュー"))
page("ja", "macros", """
<p>項目のテキストには<i>マクロブロック</i>を書けます。貼り付けのときに展開され、ブロックの外のテキストはそのまま貼り付けられます。</p>
<pre>&lt;vriloMACRO&gt;今日は $Y年$M月$D日($d)です。&lt;/vriloMACRO&gt;</pre>
<h2>ブロックの中で使えるもの</h2>
<table>
<tr><th>書き方</th><th>貼り付けられるもの</th></tr>
<tr><td><code>$Y</code> <code>$y</code></td><td>年: 2026、26</td></tr>
<tr><td><code>$M</code> <code>$MM</code></td><td>月: 01 &hellip; 12、Jan &hellip; Dec</td></tr>
<tr><td><code>$D</code></td><td>日: 01 &hellip; 31</td></tr>
<tr><td><code>$ddd</code> <code>$dd</code> <code>$d</code></td><td>曜日: Sunday、Sun、日</td></tr>
<tr><td><code>$H</code> <code>$h</code></td><td>時: 00 &hellip; 23、00 &hellip; 11</td></tr>
<tr><td><code>$m</code> <code>$s</code></td><td>分、秒</td></tr>
<tr><td><code>$ampm</code> <code>$AMPM</code></td><td>午前 / 午後、AM / PM</td></tr>
<tr><td><code>$SEL</code></td><td>貼り付け先のプログラムで選択されているテキスト</td></tr>
<tr><td><code>$CLIP</code></td><td>クリップボードのテキスト</td></tr>
<tr><td><code>$SHELL&lt;</code>コマンド<code>&gt;$SHELL</code></td><td>プログラムを起動(何も貼り付けない)</td></tr>
<tr><td><code>$RELATE&lt;</code>ファイルやアドレス<code>&gt;$RELATE</code></td><td>関連付けられたプログラムで開く(何も貼り付けない)</td></tr>
<tr><td><code>$PLUG-IN&lt;</code>ライブラリ,パラメーター<code>&gt;$PLUG-IN</code></td><td>マクロプラグインの答え</td></tr>
</table>
<h2>例</h2>
<pre>&lt;vriloMACRO&gt;&lt;b&gt;$SEL&lt;/b&gt;&lt;/vriloMACRO&gt;              選択部分を HTML の太字に
&lt;vriloMACRO&gt;&gt; $CLIP&lt;/vriloMACRO&gt;                  クリップボードのテキストを引用
&lt;vriloMACRO&gt;$RELATE&lt;https://example.org/&gt;$RELATE&lt;/vriloMACRO&gt;   Web ページを開く
&lt;vriloMACRO&gt;$PLUG-IN&lt;plugin\\v3macro.dll,uuid&gt;$PLUG-IN&lt;/vriloMACRO&gt; 新しい UUID</pre>
<p>マクロプラグイン <code>plugin\\v3macro.dll</code> は <code>uuid</code>(ランダムな UUID)、<code>user</code>(ログオン名)、
<code>computer</code>(コンピューター名)に答えます。</p>
<h2>外から来たテキストに対して安全に</h2>
<ul>
<li>プラグインのライブラリは、プログラムの <code>plugin</code> フォルダーの中のファイル名で指定します(<code>v3macro.dll</code> または
<code>plugin\\v3macro.dll</code>)。ドライブ、ネットワークパス、<code>..</code>、<code>:</code> を含む名前はメッセージとともに拒否されます。</li>
<li><code>$SHELL</code> の中で <code>$CLIP</code> や <code>$SEL</code> を含む語は、内容にかかわらず引用符で囲んだ 1 つの引数としてプログラムに渡されます。
コマンドインタープリター(<code>cmd</code>、<code>.bat</code>、<code>.cmd</code>)に対しては、<code>&amp; | &lt; &gt; ^ % "</code> を含むテキストは
引用符の中でもコマンドとして読まれるため、メッセージとともに拒否されます。</li>
<li><code>$RELATE</code> の中のクリップボードや選択範囲のテキストは、<code>http:</code>、<code>https:</code>、<code>mailto:</code> のアドレスのときだけ
確認なしで開かれます。それ以外は内容を示し、同意したときだけ開きます。</li>
</ul>
<h2>別のファイルから来た項目</h2>
<p>インポートした項目、切り替えたデータファイルの項目、コピーしたテキストから履歴フォルダーやダイレクトコピーが作った項目は、
プログラムの起動、文書を開く、プラグインの呼び出しを行うことがあります。
そのような項目は最初に実行する前に、実行する内容をそのまま示すウィンドウを表示します。<b>実行</b>は今回だけ、<b>この項目は常に実行</b>は
以後ずっと実行し、<b>キャンセル</b>は何も実行しません。この確認は、常に実行を選ぶか自分で項目を編集するまで、項目に(オプションの行
<code>launch=ask</code> として)残ります。そのような項目には実行内容を表すアイコンが付き、インポートのメッセージにはその数が示されます。</p>
<h2>キー入力</h2>
<p><code>&lt;vriloMACRO_KEY&gt;</code>キー<code>&lt;/vriloMACRO_KEY&gt;</code> はテキストの間でキーを押します。
たとえば <code>氏名:&lt;vriloMACRO_KEY&gt;TAB&lt;/vriloMACRO_KEY&gt;住所:</code> でフォームの 2 つの欄を埋められます。
カンマでつなぐと同時に押し(<code>CTRL,HOME</code>)、<code>TAB;3;100</code> は Tab を 100 ミリ秒おきに 3 回押します。
項目やフォルダーのオプション <code>beforkey</code> と <code>afterkey</code> はテキストの前後でキーを押します(<code>afterkey=ENTER</code>)。</p>
<p>項目やフォルダーのオプション <code>macro=no</code> を付けると、テキストを書いたとおりに貼り付けます。</p>
""")
page("ja", "history", """
<p><i>履歴フォルダー</i>はコピーしたテキストをすべて受け取ります。編集ダイアログで種類「履歴フォルダー」を選ぶか、フォルダーの種類を変えて作ります。
コピーしたテキストは先頭に加わり、いっぱいになると古いものから消えます。</p>
<p>フォルダーと項目には<i>オプション</i>を付けられます。編集ダイアログのオプション欄に <code>キー=値</code> の行を書きます。
フォルダーのオプションは、項目が自分で指定しない限り中のすべてに効きます。<code>yes</code> と <code>no</code> は 1 と 0 の意味です。</p>
<table>
<tr><th>オプション</th><th>対象</th><th>意味</th></tr>
<tr><td><code>count=20</code></td><td>履歴フォルダー</td><td>保持するテキストの最大数(指定なしで 2)</td></tr>
<tr><td><code>lock=no</code></td><td>履歴フォルダー</td><td>テキストを一時データ(一度貼り付けると消える)として追加</td></tr>
<tr><td><code>titlelen=40</code></td><td>履歴フォルダー</td><td>コピーしたテキストに付ける名前の長さ(1 &hellip; 255、それ以外は 32)</td></tr>
<tr><td><code>number=no</code></td><td>履歴フォルダー</td><td>名前に通し番号を付けない</td></tr>
<tr><td><code>archiveunit=10</code></td><td>履歴フォルダー</td><td>先頭に 10 件を残し、古いものを 10 件ずつの保管フォルダーに移す</td></tr>
<tr><td><code>duplicationcheck=no</code></td><td>履歴フォルダー</td><td>直前と同じテキストも追加する</td></tr>
<tr><td><code>clearrec=yes</code></td><td>任意のフォルダー</td><td>中身を保存しない(再起動すると空になる)</td></tr>
<tr><td><code>hotkey=Ctrl+Alt+J</code></td><td>フォルダーや項目</td><td>専用のホットキー。フォルダーならそこでポップアップを開き、項目ならすぐに貼り付け</td></tr>
<tr><td><code>directcopykey=Ctrl+Alt+K</code></td><td>フォルダーや項目</td><td>選択テキストをフォルダー(または項目)にコピーするホットキー
(パスワード管理ソフトのようにコピー元が非公開の印を付けたテキストは、確認で保存を選んだときだけ保存されます)</td></tr>
<tr><td><code>macro=no</code></td><td>フォルダーや項目</td><td><a href="macros.html">マクロ</a>を展開せずに貼り付け</td></tr>
<tr><td><code>move=yes</code></td><td>フォルダーや項目</td><td>貼り付けた項目をフォルダーの先頭に移す</td></tr>
<tr><td><code>beforkey=</code>、<code>afterkey=</code></td><td>フォルダーや項目</td><td>テキストの前後で押すキー</td></tr>
</table>
""")
page("ja", "stock", """
<p>ストックモードはコピーしたテキストを集め、順に貼り付けます。<kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>S</kbd>
(またはアイコンのメニューの「ストックモードの切り替え」)でオンにします。オンの間はアイコンが変わります。</p>
<ol>
<li>どのプログラムでも、いくつかのテキストを続けてコピーします。それぞれがツリーの先頭に<i>一時データ</i>として保存されます(音が鳴ります)。</li>
<li>そのプログラム自身の貼り付けキー(<kbd>Ctrl</kbd>+<kbd>V</kbd>)で貼り付けると、最初にコピーしたものから(設定によっては最後のものから)1 つずつ戻ってきます。
貼り付けた一時データは消えます。</li>
<li>同じホットキーでストックモードをオフにします。</li>
</ol>
<p>設定では、貼り付けの順序、ストックが空になったら自動でオフにするか、オフにしたときに集めた項目を消すか、同じテキストを再び集めるか、音を選べます。</p>
<p>一時データは独自形式のデータファイルには書き込まれません。</p>
""")
page("ja", "settings", """
<p>アイコンのメニュー(またはポップアップのコンテキストメニュー)の「設定...」で設定ダイアログが開きます。OK ですぐに保存し、キャンセルでダイアログでの変更をすべて取り消します。</p>
<ul>
<li><b>全般</b>: ポップアップとストックモードのホットキー(キーの組み合わせ、または Shift・Ctrl・Alt の 2 回押し)、アイコンをクリックしたときの動作、Windows と同時に起動。</li>
<li><b>ストックモード</b>: 貼り付けの順序、自動オフ、音。</li>
<li><b>ポップアップ</b>: 開く位置(カーソル、マウス、画面の隅)、選択の保持、入力による選択。</li>
<li><b>スタイル</b>: フォント、色、枠、不透明度、項目のアイコン。「スタイル設定ファイルを読み込む」でスタイルファイル (小さな JSON ファイル) から読み込めます。</li>
<li><b>キーイベント</b>: <kbd>Ctrl</kbd>+<kbd>C</kbd> / <kbd>Ctrl</kbd>+<kbd>V</kbd> を受け付けないプログラム向けに、ウィンドウのタイトルごとにコピーと貼り付けのキーを指定(<a href="#bywindow">下記</a>)。</li>
<li><b>詳細</b>: クリップボードのタイミング、アクティブウィンドウを調べる間隔、コピーを記録しないプログラム(パスワード管理ソフトなど)。</li>
</ul>
<p>設定は <code>settings.json</code> に、プログラムの状態(ウィンドウの大きさ、データファイル)は <code>state.json</code> に、どちらも JSON で保存されます。
<a href="files.html">ファイルの場所</a>を参照してください。起動時に <kbd>Shift</kbd> を押し続けると、両方のファイルを初期化するか尋ねられます。</p>
<h2 id="bywindow">ウィンドウごとのキーとメッセージ、コンソール</h2>
<p>キーイベントページの「特定のウィンドウの設定」の各設定は、一致するウィンドウで使われます。一致はタイトル(で始まる、で終わる、を含む、と一致する。大文字と小文字は区別)か、「がウィンドウクラス名」ではウィンドウクラスの名前で調べます。一致する設定ごとに、一覧の順にテキストを 1 回ずつ貼り付けます。一致する設定がなければ全般の設定のキーを使います。<b>送り方</b>で、コピーと貼り付けをキー(スキャンコードあり・なし)で送るか、プログラム自身が処理するウィンドウ<b>メッセージ</b>で送るかを選びます。メッセージは、メッセージ番号、wParam、lParam の 3 つの 16 進数で書きます(たとえば <code>302,0,0</code> は入力欄が受け付ける WM_PASTE)。一覧のコピー・貼り付けの列には、キー、またはメッセージを送る設定では「メッセージ 0x&hellip;」と表示されます。貼り付けのメッセージは、ウィンドウが処理し終えるのを待ってから次にクリップボードを変えます(キー入力の次の部分や、元のクリップボードを戻すとき)。2 秒以内に応答しないウィンドウは、貼り付けられなかった可能性があるためお知らせします。キーで貼り付けたときは、<b>貼り付けの遅延</b>だけ待ち、さらにウィンドウがクリップボードのテキストを読み取るまで待ってから次にクリップボードを変えます。貼り付けキーが何もしないウィンドウでも、待つのは貼り付けから最大 2 秒です。</p>
<p><b>コンソール。</b>コンソールウィンドウ(コマンドプロンプト、PowerShell)は <kbd>Ctrl</kbd>+<kbd>V</kbd> を制御文字の入力として受け取り、<kbd>Ctrl</kbd>+<kbd>C</kbd> は実行中のコマンドを止めてしまいます。そのため初回の起動時に 2 つの設定が加わります。クラス <code>ConsoleWindowClass</code>(Windows のコンソール)のウィンドウにはコンソール自身の編集メニューのコマンド(WM_COMMAND <code>111,fff1,0</code> と <code>111,fff0,0</code>)で、クラス <code>WineConsoleClass</code>(Wine のコンソール)には <code>111,112,0</code> と <code>111,111,0</code> で貼り付けとコピーをします。コンソールはメニューから貼り付けたときと同じように受け取るので、改行のたびにそれまでの行が実行されます。Windows ターミナルは <kbd>Ctrl</kbd>+<kbd>V</kbd> を自分で受け付けるため、設定は要りません。設定を削除してもそのままで、設定ファイルに設定の項目そのものがないとき(新しい設定)にだけ加わります。</p>
<p><b>使えないホットキー。</b>別のプログラム(または Vrilo3 SE の別のホットキー)がすでに使っているホットキーは、起動時に 1 度、何のためのものかとともにお知らせします。設定ダイアログでは、OK を押すとその欄を示し、ダイアログは開いたままになります。</p>
""")
page("ja", "plugins", """
<p>プログラムは独自形式(<code>.v3d</code>)のほかに、<code>vrilo3.exe</code> と同じ場所の <code>rw_plugin</code> フォルダーに
<i>データプラグイン</i>がある形式を読み書きできます。次の 2 つが付属しています。</p>
<table>
<tr><th>プラグイン</th><th>形式</th><th>用途</th></tr>
<tr><td><code>v3json.dll</code></td><td>「Vrilo3 JSON」、<code>.v3json</code></td><td>読みやすい JSON のツリー。バージョン管理でコレクションを管理し、テキストエディターで編集できます。
決まった形で書き出すので、読み込んで保存し直してもファイルは 1 バイトも変わりません。プログラムが知らないメンバー(手で、または別のツールで足したもの)は、その位置のまま残ります。
プログラムのフォルダーの <code>docs\\v3json.schema.json</code> が、ほかのツール向けにこの形式を記述しています。</td></tr>
<tr><td><code>v3tsv.dll</code></td><td>タブ区切り、<code>.tsv</code></td><td>表計算ソフト向けに 1 項目 1 行: 名前、データ、オプション、フォルダーのパス、種類、アイコン、ID、日時。表計算ソフトが通常の設定で読み書きする形で、
引用符で始まるテキストやタブ・改行を含むテキストは引用符で囲み、中の引用符を 2 つ重ねます。改行を <code>\\n</code> と書いていた以前のバージョンのファイルも読み込めます。</td></tr>
</table>
<h2>別の形式を使うには</h2>
<ul>
<li><b>データファイルの切り替え...</b>: ダイアログでファイルの種類を選ぶか、その形式の拡張子で終わる名前を入力します。以後そのファイルはその形式で読み書きされます。</li>
<li><b>全データのエクスポート...</b>と<b>選択項目のエクスポート...</b>: 独自形式が最初にあります。別の種類を選ぶか、<code>.v3json</code> や <code>.tsv</code> で終わる名前を入力します。</li>
<li><b>データのインポート</b>はどの形式もフォルダー「インポート」に読み込みます。</li>
</ul>
<p>手で書く JSON は簡単です: <code>{"items": [{"title": "Hi", "data": "Hello"}, {"title": "Mail", "children": [{"data": "Regards"}]}]}</code>。
ID や日時がなければ読み込み時に付けられます。壊れたファイルは理由(JSON の誤りの行と列など)とともに拒否され、それまでのデータはそのまま残ります。</p>
<p>プラグインによる読み書きは、プログラムと同じ場所の <code>v3plughost.exe</code> の中で行われます。プラグインが内部でエラーを起こしたり、
15 秒(ファイル 1 MB ごとに 1 秒追加)以内に終わらなかったりした場合はプラグインを停止し、プラグイン名を示すメッセージとともにファイルを拒否します。データは元のままです。</p>
<p>プラグインの作り方はソースコードの <code>docs/PLUGINS.md</code> を参照してください。</p>
""")
page("ja", "files", """
<h2>ファイルの場所</h2>
<table>
<tr><th>ファイル</th><th>場所</th></tr>
<tr><td><code>settings.json</code>、<code>state.json</code>、<code>debug.log</code>、自分用の <code>snippets.json</code></td>
<td><code>%APPDATA%\\Vrilo3</code>(移動プロファイルのアプリケーションデータフォルダー)。ポータブルモードではプログラムのフォルダー</td></tr>
<tr><td>データファイル</td><td>作成または選んだ場所(<code>state.json</code> が覚えています)</td></tr>
<tr><td>データファイルのバックアップ</td><td><code>settings.json</code> と同じ場所の <code>backup</code>。データファイルごとに最大 5 世代を、フォルダーを表す印を付けた名前
(<code>data.4a2e8762-20270103-101500.v3d</code>)で保存するので、別のフォルダーにある同じ名前のファイルのバックアップは混ざりません</td></tr>
<tr><td>データプラグイン</td><td>プログラムのフォルダーの <code>rw_plugin</code></td></tr>
<tr><td>マクロプラグイン</td><td>プログラムのフォルダーの <code>plugin</code>(そこだけ)</td></tr>
<tr><td>言語ごとの定型文とオプションのひな形</td><td>プログラムのフォルダーの <code>_locale</code></td></tr>
<tr><td>このガイド</td><td>プログラムのフォルダーの <code>docs</code></td></tr>
</table>
<h2>ポータブルモード</h2>
<p><code>vrilo3.exe</code> と同じ場所に <code>FORCE_INTO_PORTABLE_MODE</code> という名前のファイルかフォルダーを置くと、設定・状態・ログが
プログラムのフォルダーに保存され、アプリケーションデータフォルダーには何も書き込まれません。フォルダーごと USB メモリーに入れて持ち歩けます。</p>
<p>ポータブル版は、ユーザープロファイルの中(<code>%USERPROFILE%\\Vrilo3</code> など)のように、自分だけが書き込めるフォルダーに置いてください。
他のユーザーがファイルを追加できる <code>C:\\</code> の直下には置かないでください。プログラムのフォルダー、<code>rw_plugin</code>、<code>plugin</code>
に他のユーザーが書き込める場合(多くの USB メモリーのようにアクセス規則のないドライブでは誰でも)、起動時に一度そのことを知らせ、
そのセッションではプラグインを読み込みません。他人が置いたライブラリがあなたの権限で動くためです。</p>
<p>リリースアーカイブ <code>Vrilo3-&lt;バージョン&gt;.zip</code> にはポータブルフォルダーがそのまま入っています。</p>
""")
page("ja", "reporting", """
<p>このプロジェクトにはまだ公開サイトがありません。問題が起きたときは、次のことを書き留めてください。</p>
<ol>
<li>何をしたか、何を期待したか、代わりに何が起きたか</li>
<li>アイコンのメニューの<b>ヘルプ(H) &gt; Vrilo3 SE について(V)</b>に表示されるバージョン</li>
<li>Windows のバージョンと、貼り付け先のプログラム</li>
<li>デバッグログ: プログラムを終了し、<code>settings.json</code>(<a href="files.html">ファイルの場所</a>を参照)をテキストエディターで開いて
<code>"debug": true</code> にし、プログラムを起動して問題の操作を繰り返します。ログは <code>settings.json</code> と同じフォルダーの <code>debug.log</code> です。
ログにはウィンドウのタイトル、ファイルのパス、キーコードや件数が含まれます。コピー・貼り付け・選択したテキスト、ストック、クリップボード、項目のタイトルと内容はログに書かれず、
それぞれ長さと短い識別子(例: <code>&lt;12 chars #1a2b3c4d&gt;</code>)になります。識別子は一回の実行の中でだけ同じテキストに同じものが付き、それ以外では意味を持ちません。
パスワード管理ソフトのテキストは <code>&lt;private&gt;</code> と書かれます。渡す前に目を通してください。
ログが 5 MB になると <code>debug.old.log</code> に名前が変わり(前の <code>debug.old.log</code> は置き換えられます)、新しい <code>debug.log</code> が始まります。
終わったら <code>"debug"</code> を <code>false</code> に戻してください。</li>
</ol>
<p>それをプログラムを提供した人やチームに送ってください。</p>
<p>その間もデータは安全です。データファイルはまず一時ファイルに書き込まれ、完成してから古いファイルと置き換えられます。</p>
""")

# ------------------------------------------------------------------ Pages of both languages
SETTINGS_PAGES = {"en": ["General", "Style", "Data Tree View", "Stock Mode", "Key Event", "Advanced"],
                  "ja": ["全般", "スタイル", "データツリー表示", "ストックモード", "キーイベント", "詳細"]}
for lang, heading in (("en", "The six pages"), ("ja", "6 つのページ")):
    BODY[(lang, "settings")] += f"<h2>{heading}</h2>\n" + "\n".join(
        picture(lang, f"settings-{i}", title) for i, title in enumerate(SETTINGS_PAGES[lang]))

page("en", "edit", picture("en", "edit-dialog", "The edit dialog") + """
<p>The edit dialog opens for <b>Edit</b> and <b>New &gt; Data</b> in the popup's context menu, and for <b>Add New Data</b> in the
icon's menu. Its size is remembered for the next time.</p>
<table>
<tr><th>Field</th><th>What it holds</th></tr>
<tr><td>the text box</td><td>the text that is pasted, with any <a href="macros.html">macros</a>; <kbd>Enter</kbd> starts a new line</td></tr>
<tr><td><b>Name</b></td><td>the name shown in the popup; left empty, it is made from the first line of the text</td></tr>
<tr><td><b>Type</b></td><td>permanent data, or a one-time item that is deleted once pasted (for a folder: a folder or a
<a href="history.html">history folder</a>)</td></tr>
<tr><td><b>Icon</b></td><td>the item's picture in the popup; &ldquo;(Auto)&rdquo; chooses it from the text</td></tr>
<tr><td><b>Optional Properties</b></td><td><a href="history.html">options</a> of the item, one <code>key=value</code> a line</td></tr>
</table>
<h2>The two lists</h2>
<p>The list above the text box holds <i>snippets</i>: choose one and it is written at the caret of the text box (replacing a
selection), for example a date macro or a key press. <b>Pathname of a File...</b> writes the full path of a file you pick. The
list in <b>Optional Properties</b> holds option templates (<code>count=10</code>, <code>hotkey=</code>, ...) that are written
into the option box the same way.</p>
<p>Both lists come with the program in each language (<code>_locale\\en</code> and <code>_locale\\ja</code> in the program folder:
<code>snippets.json</code> and <code>options.json</code>). Your own snippets go into a file <code>snippets.json</code> beside
<code>settings.json</code> (see <a href="files.html">where files live</a>): a JSON list of entries such as</p>
<pre>[
  {"caption": "Signature", "data": "Best regards,\\r\\nJane"},
  {"caption": "Today", "data": "&lt;vriloMACRO&gt;$Y-$M-$D&lt;/vriloMACRO&gt;"}
]</pre>
<p>They follow the program's own entries in the list. An entry may carry <code>"mode"</code>, a number that limits it to
some kinds of item (255, the default, offers it for all).</p>
""")
page("ja", "edit", picture("ja", "edit-dialog", "編集ダイアログ") + """
<p>編集ダイアログは、ポップアップのコンテキストメニューの<b>編集</b>と<b>新規作成 &gt; データ</b>、アイコンのメニューの
<b>新しいデータを追加</b>で開きます。大きさは次回のために記憶されます。</p>
<table>
<tr><th>欄</th><th>内容</th></tr>
<tr><td>テキストの欄</td><td>貼り付けるテキスト(<a href="macros.html">マクロ</a>も書けます)。<kbd>Enter</kbd> で改行します</td></tr>
<tr><td><b>名前</b></td><td>ポップアップに表示される名前。空にするとテキストの 1 行目から作られます</td></tr>
<tr><td><b>種類</b></td><td>常駐データ、または 1 回貼り付けると消える一時データ(フォルダーなら通常のフォルダーか
<a href="history.html">履歴フォルダー</a>)</td></tr>
<tr><td><b>アイコン</b></td><td>ポップアップでの絵柄。「(自動)」ならテキストから選ばれます</td></tr>
<tr><td><b>オプション設定</b></td><td>項目の<a href="history.html">オプション</a>。1 行に 1 つ <code>キー=値</code> の形で書きます</td></tr>
</table>
<h2>2 つの一覧</h2>
<p>テキストの欄の上の一覧は<i>定型文</i>です。選ぶとテキストの欄のカーソル位置に(選択範囲があればそれと置き換えて)書き込まれます。
日付のマクロやキー入力などがあります。<b>ファイルのパス名...</b>は選んだファイルのフルパスを書き込みます。<b>オプション設定</b>の中の一覧は
オプションのひな形(<code>count=10</code>、<code>hotkey=</code> など)で、同じようにオプションの欄に書き込まれます。</p>
<p>どちらの一覧も言語ごとにプログラムに付いています(プログラムのフォルダーの <code>_locale\\en</code> と <code>_locale\\ja</code> の
<code>snippets.json</code> と <code>options.json</code>)。自分用の定型文は <code>settings.json</code> と同じフォルダー
(<a href="files.html">ファイルの場所</a>を参照)の <code>snippets.json</code> に、次のような JSON の一覧として書きます。</p>
<pre>[
  {"caption": "署名", "data": "よろしくお願いいたします。\\r\\n山田"},
  {"caption": "今日", "data": "&lt;vriloMACRO&gt;$Y年$M月$D日&lt;/vriloMACRO&gt;"}
]</pre>
<p>一覧ではプログラムの定型文の後に並びます。<code>"mode"</code> という数を付けると、特定の種類の項目にだけ出せます
(既定の 255 はすべての項目)。</p>
""")
page("en", "backups", """
<p>Before the data file is replaced by a save, the previous file is copied into the folder <code>backup</code> beside
<code>settings.json</code> (see <a href="files.html">where files live</a>). Five generations are kept: the newest, and before it
at most one a day, the first of each day, so that a day of many saves still leaves the days before it. Each data file has
backups of its own, even when two files in different folders share a name.</p>
<p>The data file itself is never half-written: a save goes into a temporary file first, which is checked and then put in
place of the old one.</p>
<h2>Restoring a backup</h2>
<ol>
<li>Choose <b>Switch Data File...</b> in the icon's menu and open the backup from the <code>backup</code> folder: you see its
items at once and can copy what you need, or</li>
<li>choose <b>Exit</b>, copy the backup over your data file in Explorer, and start the program again.</li>
</ol>
<p>When the data file is missing or cannot be read at start, the program says so, names the file, and offers its newest
backup that can be read. A damaged file is kept aside as it was, never overwritten.</p>
""")
page("ja", "backups", """
<p>保存でデータファイルを置き換える前に、それまでのファイルが <code>settings.json</code> と同じ場所の <code>backup</code> フォルダーに
コピーされます(<a href="files.html">ファイルの場所</a>を参照)。残るのは 5 世代です。最新のものと、それより前は 1 日 1 つ(その日の最初のもの)
までなので、何度も保存した日があってもそれ以前の日の分が残ります。フォルダーが違えば、同じ名前のデータファイルでもバックアップは別々です。</p>
<p>データファイルそのものが書きかけになることはありません。保存はまず一時ファイルに書き込まれ、確認してから古いファイルと置き換えられます。</p>
<h2>バックアップから戻す</h2>
<ol>
<li>アイコンのメニューの<b>データファイルの切り替え...</b>で <code>backup</code> フォルダーのバックアップを開くと、その内容がすぐに見られ、
必要なものをコピーできます。または</li>
<li><b>終了</b>を選び、エクスプローラーでバックアップをデータファイルの上にコピーしてから、プログラムを起動し直します。</li>
</ol>
<p>起動時にデータファイルが見つからないか読めないときは、そのことをファイル名とともに知らせ、読める最新のバックアップを開くか尋ねます。
壊れたファイルはそのまま別に残され、上書きされることはありません。</p>
""")
page("en", "language", """
<p>The program speaks the language of Windows: with Japanese as the Windows display language its menus, dialogs and messages
are Japanese, with any other language English. To change it, change the display language in the Windows settings
(Time &amp; language &gt; Language) and sign in again.</p>
<p>The snippets and option templates of the edit dialog follow the same choice (<code>_locale\\en</code> or
<code>_locale\\ja</code>; see <a href="edit.html">the edit dialog</a>). Your data is not translated: item names and texts
stay as you wrote them, in any language.</p>
<p>A language module <code>v3language.dll</code> in the program folder, where one is supplied, replaces the program's menus,
dialogs and messages with its own.</p>
""")
page("ja", "language", """
<p>プログラムは Windows の言語で表示されます。Windows の表示言語が日本語ならメニュー、ダイアログ、メッセージは日本語に、それ以外なら英語になります。
変えるには Windows の設定(時刻と言語 &gt; 言語)で表示言語を変え、サインインし直してください。</p>
<p>編集ダイアログの定型文とオプションのひな形も同じように選ばれます(<code>_locale\\en</code> または <code>_locale\\ja</code>。
<a href="edit.html">編集ダイアログ</a>を参照)。データは翻訳されません。項目の名前やテキストは、どの言語でも書いたとおりに残ります。</p>
<p>プログラムのフォルダーに言語モジュール <code>v3language.dll</code> が用意されていれば、メニュー、ダイアログ、メッセージはそちらのものになります。</p>
""")
page("en", "install", """
<h2>Installing</h2>
<p><code>Vrilo3-&lt;version&gt;-installer.exe</code> installs the program for you alone, without administrator rights, into
<code>%LOCALAPPDATA%\\Programs\\Vrilo3 SE</code>, with a Start-menu entry and an entry in the list of installed apps. Installing
a newer version over it keeps your settings and data. <code>/S</code> installs without questions.</p>
<p>The portable copy <code>Vrilo3-&lt;version&gt;.zip</code> needs no installing: unpack it into a folder of your own (your user
folder or a USB stick of yours, not directly under <code>C:\\</code>, where other users could change its files) and start
<code>vrilo3.exe</code>; see <a href="files.html">portable mode</a>.</p>
<h2>Uninstalling</h2>
<ul>
<li>Installed: Windows settings &gt; Apps (or Control Panel &gt; Programs), &ldquo;Vrilo3 SE&rdquo;, Uninstall. The program, its
Start-menu entry and its sign-in entry are removed; you are asked whether to remove your settings, data and backups in
<code>%APPDATA%\\Vrilo3</code> too (a silent uninstall, <code>/S</code>, keeps them). Data files you keep in other folders are
never removed.</li>
<li>Portable: untick &ldquo;Start Vrilo3 SE when you sign in to Windows&rdquo; in the settings if you ticked it, choose
<b>Exit</b> in the icon's menu, and delete the folder.</li>
</ul>
""")
page("ja", "install", """
<h2>インストール</h2>
<p><code>Vrilo3-&lt;バージョン&gt;-installer.exe</code> は、管理者権限なしで自分だけのために <code>%LOCALAPPDATA%\\Programs\\Vrilo3 SE</code>
にインストールし、スタートメニューとインストール済みアプリの一覧に登録します。新しいバージョンを上からインストールしても、設定とデータはそのまま残ります。
<code>/S</code> を付けると何も尋ねずにインストールします。</p>
<p>ポータブル版 <code>Vrilo3-&lt;バージョン&gt;.zip</code> はインストール不要です。自分のフォルダー(ユーザーフォルダーや自分の USB メモリー。
他のユーザーがファイルを変えられる <code>C:\\</code> の直下は避けてください)に展開して <code>vrilo3.exe</code> を起動します。
<a href="files.html">ポータブルモード</a>を参照してください。</p>
<h2>アンインストール</h2>
<ul>
<li>インストール版: Windows の設定 &gt; アプリ(またはコントロールパネル &gt; プログラム)で「Vrilo3 SE」を選び、アンインストールします。
プログラム、スタートメニューの項目、サインイン時の起動の登録が削除されます。<code>%APPDATA%\\Vrilo3</code> の設定、データ、バックアップも
削除するか尋ねられます(<code>/S</code> による無人アンインストールでは残します)。他のフォルダーに置いたデータファイルは削除されません。</li>
<li>ポータブル版: 設定で「Windows へのサインイン時に Vrilo3 SE を起動する」をオンにしていたらオフにし、アイコンのメニューで<b>終了</b>を選んでから、
フォルダーを削除します。</li>
</ul>
""")

CSS = """body { font-family: "Segoe UI", "Meiryo", sans-serif; margin: 0; color: #222; line-height: 1.5; }
header { background: #2b5797; color: white; padding: 0.6em 1.2em; }
header a { color: white; }
nav { float: left; width: 15em; padding: 1em; }
nav a { display: block; margin: 0.2em 0; }
main { margin-left: 17em; padding: 1em 2em; max-width: 50em; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #eef2f8; }
code, pre, kbd { font-family: Consolas, "MS Gothic", monospace; }
pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; }
kbd { border: 1px solid #999; border-radius: 3px; padding: 0 0.3em; background: #fafafa; }
figure { margin: 1em 0; }
figure img { max-width: 100%; border: 1px solid #bbb; }
figcaption { font-size: 0.9em; color: #555; }
"""
out.mkdir(parents=True, exist_ok=True)
(out / "guide.css").write_text(CSS, encoding="utf-8")
for lang in ("en", "ja"):
    folder = out / lang
    folder.mkdir(parents=True, exist_ok=True)
    for name in PAGES:
        nav = "\n".join(f'<a href="{p}.html">{html.escape(TITLES[lang][p])}</a>' for p in PAGES)
        other, label = OTHER[lang]
        text = f"""<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<title>{html.escape(TITLES[lang][name])} - {html.escape(GUIDE[lang])}</title>
<link rel="stylesheet" href="../guide.css">
</head>
<body>
<header><a href="index.html">{html.escape(GUIDE[lang])}</a> &nbsp;|&nbsp; <a href="../{other}/{name}.html">{label}</a></header>
<nav>
{nav}
</nav>
<main>
<h1>{html.escape(TITLES[lang][name])}</h1>
{BODY[(lang, name)].strip()}
</main>
</body>
</html>
"""
        (folder / f"{name}.html").write_text(text, encoding="utf-8")
