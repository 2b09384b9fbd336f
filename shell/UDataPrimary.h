#pragma once
// The first-steps screen: thirteen basic tasks of setting up and starting work, each with
// an explanation, its help topic, its training video and a button that runs the main
// window's action for the task. It opens by itself after the login while the user has not
// switched it off (the check box on its home page, kept in the per-user setting
// "ShowTutorail").

#include "core/UBaseForm.h"
#include "platform/widgets/Forward.h"

#include <QString>
#include <array>

class QShowEvent;
class QTextBrowser;
class TActionDispatcher;

class TFDataPrimary : public TQxForm {
    Q_OBJECT
public:
    static constexpr int kTaskCount = 13;

    // One task of the screen: its numbered button, page, help topic, video and action.
    struct TTask {
        const char16_t* numbered;  // caption of the numbered button
        const char* page;          // the page's object name
        int helpTopic;
        const char* video;         // file in the help folder; nullptr: none
        const char16_t* caption;   // the task button's caption
        const char* action;        // the main window's action it runs
        bool withoutRight;         // opens the screen without testing a right
        const char16_t* text;      // the page's explanation
    };
    static const std::array<TTask, kTaskCount>& Tasks();

    struct TTaskPage {
        QWidget* page = nullptr;
        QLabel* title = nullptr;
        QTextBrowser* text = nullptr;
        QPushButton* B_Help = nullptr;
        QPushButton* B_Video = nullptr;
        QPushButton* B_Task = nullptr;
    };

    // The actions run through `actions`, or through the main window's when it is null.
    explicit TFDataPrimary(QWidget* parent = nullptr, TActionDispatcher* actions = nullptr);

    QStackedWidget* PageControl1;
    QWidget* Tb_Home;
    QLabel* L_Welcome;
    QLabel* Img_Home;
    QCheckBox* ChB_NotAuto;
    QPushButton* B_Exit;
    std::array<QPushButton*, kTaskCount> PageButtons{};
    std::array<TTaskPage, kTaskCount> Pages{};

    // The help file the help button looks for, and the folder of the training videos.
    static QString HelpFilePath();
    static QString VideoPath(const char* file);

    static const QString kVideoMissing;
    static const QString kRegistryError;

public slots:
    void ShowPage(int task);      // -1: the home page
    void HelpClick(int task);
    void VideoClick(int task);
    void TaskClick(int task);
    // F4: the task button of the page in view.
    void CurrentTaskClick();
    // Enables the help and task buttons that have something to open (done on showing and at
    // each page).
    void RefreshButtons();
    void B_ExitClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildTaskPage(int task);
    void saveAutoOpen();
    TActionDispatcher* dispatcher() const;
    TActionDispatcher* actions_;
};

// Registers TFDataPrimary and TFContact with the screen registry.
void RegisterDataPrimaryScreens();
