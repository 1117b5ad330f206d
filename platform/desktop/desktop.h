// The look of every program of the system: the Japanese UI font sized so that the forms laid out in twips
// hold their texts, Qt's own Japanese texts for the standard dialogs and buttons, and the message boxes.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstddef>

#include "platform/desktop/program_icon.h"

class QApplication;
class QLabel;
class QTreeView;
class QWidget;

namespace valkaro::platform {

// The families of the application font, in order of preference: a proportional gothic like the one the
// forms were sized for, then the Noto face that the font packages also bring.
inline constexpr const char* Ui_Font_Families[] = {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP"};
// 9 points at the 96 dots per inch that 15 twips per pixel stand for: 12 pixels, whatever the screen says.
inline constexpr int Ui_Font_Pixels = 12;

QFont Ui_Font();

// For a program's first line, before any thread of its own starts (it sets variables of the environment)
// and before its application: Qt reads the system's locale as the application is made, and names by it what
// the file dialogs list (the dates, in Japanese "2024/05/10 13:45", and the sizes, "1 バイト"). It is read
// from an environment whose categories of times, numbers and messages are Japanese; Desktop_Setup then gives
// the environment back as the program found it (the programs it starts inherit that) and sets the C
// library's locale from it, as the application had, so that nothing else follows the Japanese one: the
// character set, and the decimal point of the C library, stay the user's.
void Japanese_System_Locale();

// Sets the application font, makes Japanese the default locale (the calendar of every date picker names the
// months and weekdays in Japanese and begins its weeks on Sunday; numbers and dates in the forms are our own
// texts, which no locale changes) and loads Qt's Japanese translation
// (file dialogs, OK/キャンセル, はい/いいえ), where a text that Qt now asks for under another context than
// the translation has it in is found all the same (a folder's type in the file dialogs' lists, "フォルダ").
// Gives back the environment that Japanese_System_Locale changed. Every window of the application, the
// MDI children among them, takes the icon of `program`.
// True when the translation was found and installed; without it the program runs with Qt's English texts.
// The style's standard icons are read from their images when first drawn, not when a bar or frame takes
// them; Qt's split fills get one thread of the global pool, not one for each processor.
// From then on each top-level window, as it is shown, has its backing store sized and its pages mapped
// before its first paint fills them (in large pages where the store spans whole ones): filled page by
// page, the store of a 1024×768 window stops at each of its 768 pages, which on a virtual machine costs
// several times the mapping.
// A file dialog, as it is shown, is fitted to its Japanese texts (Fit_File_Dialog), and every window
// opens inside its screen (Keep_On_Screen).
bool Desktop_Setup(QApplication& app, Program program);

// For a program's first line, before its application: reads the system's font configuration (some sixty
// files) on a thread of its own while Qt starts. Read_Font_List_Aside then goes on with the font list on the
// same thread; without it the thread ends there, and the program's end waits for it.
void Read_Font_Config_Early();

// For a program's first line, before its application: reads the system's font configuration now, on this
// thread. Both this and Read_Font_Config_Early read it as fontconfig's own first use does, but without the
// folder of configuration templates that its first use parses too (58 more files here), which only lists
// the rules an administrator could switch on: none of them takes part in finding a font. Where the
// configuration cannot be read that way, fontconfig's own first use reads it.
void Read_Font_Config();

// For a program's first line: `bytes` of the heap, which the program's first window then takes for its
// widgets, texts and buffer, are written once on a thread of its own while Qt starts. A page's first write
// costs a fault (on a virtual machine some 15 microseconds, and a window of 1.4 MB has 350 pages); a page the
// thread has written costs the window nothing. From then on a block of up to Heap_Block_Limit (a window's
// buffer) comes from the heap, where those pages are, not from a mapping of its own, and free heap up to
// Heap_Keep_Limit is kept rather than given back to the system. The program's end waits for the thread.
inline constexpr std::size_t Heap_Block_Limit = 4 << 20;
inline constexpr std::size_t Heap_Keep_Limit = 16 << 20;
void Touch_Heap_Aside(std::size_t bytes);

// For a program whose first window is long in the building before it measures any text: reads the
// system's font configuration and Qt's font list on a thread of its own meanwhile (Qt keeps the list for
// every thread under its own lock; the first text measured finds it read, or waits on that lock for the
// rest), then Qt's list of image plugins. The application's end waits for the thread.
void Read_Font_List_Aside();

// For the place just before a program measures its first text: waits until the configuration begun by
// Read_Font_Config_Early has been read (returns at once where it was not begun). Qt's first text would
// otherwise find none yet and read the whole configuration once more on its own thread.
void Wait_For_Font_Config();

// Whether the system has a font of the family `family`, under any of the names its fonts give (a Japanese
// family's Japanese name, too). A program that asks first for a family the system may lack leaves it out of
// its font where it is missing: Qt, finding no font of it, would sort the system's fonts for a stand-in for
// each script it shapes, then take the next family asked for all the same. True where it cannot be told.
bool Family_Installed(const QString& family);
// "ＭＳ Ｐゴシック", where the system has it (Family_Installed, asked once), then the families of Ui_Font: the
// font the setup launcher and nimboCheck ask for.
QStringList Ms_P_Gothic_Families();

// Message boxes with one OK button: a notice with the information icon, a failure with the warning icon.
void Notice_Box(QWidget* parent, const QString& title, const QString& text);
void Warning_Box(QWidget* parent, const QString& title, const QString& text);

// For tests that start a program as a process: with VALKARO_MESSAGES_TO_STDERR set, the program prints
// each message it would show at its start or end as "title|text" to stderr instead of showing a box that
// nobody could close (nimboCheck its report too, and then ends).
bool Messages_To_Stderr();
void Print_Message(const QString& title, const QString& text);

// A tree shows each node's whole caption: its column is as wide as the widest node and it scrolls sideways.
// The view measures every node again at each change of its geometry (a font set, the show, the layout after
// nodes are added, an expand): a tree with the standard delegate keeps the size of each caption in each look
// once measured, and asks the style only for captions and looks it has not measured yet.
void Show_Whole_Captions(QTreeView& tree);

// A label that heads a column of controls names the control at the top of that column; the checks of the
// windows hold every heading over the column it names.
void Set_Heading(QLabel* heading, QWidget* column);
QWidget* Heading_Column(const QLabel* heading);

}  // namespace valkaro::platform
