// Dialogs of the main window answered from queues, with everything asked and shown recorded: for the widget
// tests of Valkaro's windows.
#pragma once

#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "estimator/app/dialogs.h"

namespace test_support {

// Answers the dialogs from queues and records what was asked.
class Answers : public valkaro::app::Dialogs {
  public:
    std::deque<bool> ok_cancel;
    std::deque<std::optional<QString>> files;
    std::vector<QString> asked, messages;
    // The answer Return gives, of each question asked, by its text.
    std::map<QString, Default_Answer> defaults;
    // Where set, the OK/Cancel and Yes/No questions are asked in its boxes (the program's own), not answered
    // from the queues.
    Dialogs* questions_in_boxes = nullptr;
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer answer) override {
        asked.push_back(text);
        defaults[text] = answer;
        if (questions_in_boxes) return questions_in_boxes->Ok_Cancel(parent, text, title, answer);
        return Next_Of(ok_cancel).value_or(false);
    }
    std::deque<bool> yes_no;
    bool Yes_No(QWidget* parent, const QString& text, const QString& title, Default_Answer answer) override {
        asked.push_back(text);
        defaults[text] = answer;
        if (questions_in_boxes) return questions_in_boxes->Yes_No(parent, text, title, answer);
        return Next_Of(yes_no).value_or(false);
    }
    // With none left the work is let go, as キャンセル did when the question had only OK and キャンセル.
    std::deque<Save_Choice> save_choices;
    Save_Choice Save_Discard_Cancel(QWidget*, const QString& text, const QString&) override {
        asked.push_back(text);
        return Next_Of(save_choices).value_or(Save_Choice::Discard);
    }
    void Message(QWidget*, const QString& text, const QString& title) override {
        messages.push_back(text);
        titles.push_back(title);
    }
    // Shown like every message, and noted as a failure.
    void Warning(QWidget*, const QString& text, const QString& title) override {
        messages.push_back(text);
        titles.push_back(title);
        warnings.push_back(text);
    }
    std::vector<QString> warnings, titles;  // titles: of every message, in order
    std::optional<QString> Open_File(QWidget*, const QString& folder, const QString&) override {
        open_folders.push_back(folder);
        return Next();
    }
    std::vector<QString> open_folders;
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed, const QString& filter,
                                     const Save_Target& target) override {
        proposals.push_back(proposed);
        if (files_in_dialogs) return files_in_dialogs->Save_File(parent, proposed, filter, target);
        return Next();
    }
    // Where set, the save dialog is its (the program's own), not answered from the queue.
    Dialogs* files_in_dialogs = nullptr;
    std::optional<QString> Choose_Folder(QWidget*, const QString& prompt) override {
        asked.push_back(prompt);
        return Next_Of(folders).value_or(std::nullopt);
    }
    std::vector<QString> proposals;
    std::deque<std::optional<QString>> folders;

  private:
    // The next answer of a queue, taken off it; nothing when the queue is empty.
    template <class T>
    static std::optional<T> Next_Of(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T a = queue.front();
        queue.pop_front();
        return a;
    }
    std::optional<QString> Next() { return Next_Of(files).value_or(std::nullopt); }
};

}  // namespace test_support
