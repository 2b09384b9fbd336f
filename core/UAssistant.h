#pragma once
// The assistants of the shared data module: the alert assistant, which lists the company's
// pending matters after login, and the reminder assistants, which show the user's own
// reminders of the day and at the minute they are due. Each is a small window of ours: a
// drawn character and a speech balloon with a title and clickable topics, a pop-up menu,
// and a few gestures played as short moves.

#include "platform/db/Query.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QFrame;
namespace sys {
class Timer;
}

class TAssistantWindow : public QWidget {
    Q_OBJECT
public:
    explicit TAssistantWindow(QWidget* parent = nullptr);

    // The character file; false (and nothing changes) when the file does not exist.
    bool LoadCharacter(const QString& file);
    QString CharacterFile() const { return character_; }
    QString CharacterName() const { return name_; }

    void SetTitle(const QString& title);
    QString Title() const;
    void ClearTopics();
    void AddTopic(const QString& text, int id);
    int TopicCount() const;
    QString TopicText(int i) const;
    int TopicId(int i) const;
    // A click on topic `i` (what a person's click does).
    void ClickTopic(int i);

    void OpenBalloon();
    void CloseBalloon();
    bool BalloonOpen() const { return balloonOpen_; }

    // Plays a gesture ("GestureUp", "aaGestureUp", "aaSuggest", ...) as a short move.
    void Play(const QString& animation);
    QString LastAnimation() const { return last_; }
    bool Playing(const QString& animation) const;

    QMenu* Menu;
    QAction* ShowAgain;  // "نمايش دوباره تذکرات"
    QAction* TurnOff;    // the menu's hide command

signals:
    void TopicClick(int topicId);
    void BalloonShow();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void updateMask();
    QFrame* balloon_;
    QLabel* title_;
    QListWidget* topics_;
    QWidget* figure_;
    QString character_, name_, last_;
    bool balloonOpen_ = false;
    bool playing_ = false;
};

// What the module asks of the main window.
struct TAssistantHooks {
    // The count that one alert check finds (by the job's kind), measured from `now` with
    // the check's day count.
    std::function<int(int kind, db::Connection& c, const QDateTime& now, int days)> Count;
    // Opens what an alert topic points at; `value` is the voucher number for topic 1 and
    // the day count for the others.
    std::function<void(int topicId, int value)> OpenTopic;
    // Opens the reminder viewer for one reminder.
    std::function<void(int rowId)> ViewReminder;
    // Plays a reminder's sound file.
    std::function<void(const QString& file)> PlaySound;
};
TAssistantHooks& AssistantHooks();

class TAssistants : public QObject {
    Q_OBJECT
public:
    explicit TAssistants(QObject* parent = nullptr);
    ~TAssistants() override;
    void SetConnection(db::Connection* c);

    QPointer<TAssistantWindow> Assistant;   // alerts
    QPointer<TAssistantWindow> Assistant1;  // the day's reminders at login
    QPointer<TAssistantWindow> TaskAssis;   // reminders due now (created on first need)
    db::Query MsqReminder, Ms_TaskRecu;
    bool AssisLoad = false;
    int Taskid = 0;
    QString TaskMelody;
    sys::Timer* SyncTime = nullptr;
    sys::Timer* TaskShowTimer;  // 20 s
    sys::Timer* TaskHideTimer;  // 60 s
    int WritingID = 0;
    bool Writing = false;
    qint16 Alert_PCheqe_Date = 0, Alert_InFlow_Date = 0, Alert_Backup_Date = 0, Alert_DCheqe_Date = 0,
           Alert_Ghest_Date = 0, Alert_FutureCommiment_Date = 0, Alter_LoanDate = 0, Alter_BrDayDate = 0,
           Alter_TaxFactor = 0;

    static QString AlertJobText(int kind, const QList<int>& values);
    bool ReadXmanSettings();
    bool ReadXmanSwitch(const QString& column);
    void CreateXmanJoblist();
    bool CreateAssistant();
    // Shows the alert assistant, plays "GestureUp" and opens its balloon.
    void ShowAlertAssistant();
    // Hides the alert assistant when it is visible (clearing its topics when asked).
    void HideAlertAssistant(bool clearTopics);
    void AssistantHintTopicClick(int topicId);

    void FindReminderJob();
    void MSQReminderRefresh();
    bool ExistsTask();
    bool CheckDayHaveTask();
    bool CreateTaskAssis();
    void TaskShowTimerTimer();
    void TaskHideTimerTimer();
    void OnTimerForSync();
    void MyAssistantHintTopicClick(int topicId);
    void AssistantBalloonShow(TAssistantWindow* w);

private:
    void addJob(int kind, const QList<int>& values);
    bool prepare(TAssistantWindow* w, const QString& file, const QPoint& at);
    db::Connection* conn_ = nullptr;
};
