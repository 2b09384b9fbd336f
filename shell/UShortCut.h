#pragma once
// User shortcut keys: each company keeps 64 commands (table ShortCut) to which users give
// their own key combinations, a letter with Ctrl and/or Shift. The dispatcher sends those
// keys to the commands' actions; the dialog TFShortCut lists the commands and lets an
// entitled user change or clear their keys (they take effect at the next start, when the
// company module opens its TShortCut table again).
//
// A key runs its command only while the command's action is enabled (the enabling rules
// of the main window: a past fiscal year disables every command that enters data), and a
// year-bound command only while the open year is the active one. A matching key is taken
// in either case, so it never reaches the menus.

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <span>

class QKeyEvent;
class TActionDispatcher;
namespace db {
class Connection;
class DataSet;
}

// One command of the table: its id (ShortID), the action it runs, and whether it runs only
// in the active fiscal year.
struct TShortCutCommand {
    int id;
    const char* action;
    bool yearBound;
};
// The 64 commands, in id order.
std::span<const TShortCutCommand> ShortCutCommands();
// The command of an id, or null (0, or above 64).
const TShortCutCommand* ShortCutCommand(int id);

// The application's shortcut event: attached to the application for the dispatcher's
// life; looks at keys before the menus and actions do.
class TShortCutDispatcher : public QObject {
    Q_OBJECT
public:
    using TableOf = std::function<db::DataSet*()>;
    TShortCutDispatcher(TActionDispatcher& actions, TableOf table, QObject* parent = nullptr);
    ~TShortCutDispatcher() override;

    // The dispatch of one key: every row whose key and required modifiers match runs its
    // command (when allowed), in table order; true when at least one row matched (the key
    // is then handled). Nothing matches while the table is closed.
    bool ApplicationEvents1ShortCut(const QKeyEvent& key);
    // The actions the key would run now, in order (the rule without running them).
    QStringList CommandsFor(int key, Qt::KeyboardModifiers mods, bool* matched = nullptr) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TActionDispatcher& actions_;
    TableOf table_;
};

// Attaches the dispatcher to the main window's actions over the company module's TShortCut
// (once; later calls keep the first).
TShortCutDispatcher* AttachShortCutDispatcher(TActionDispatcher& actions, QObject* owner);

// Messages of the dialog.
inline const QString kMsgShortCutReadOnlyEdit = QStringLiteral("امکان اصلاح کليد ميانبر اين منو وجود ندارد");
inline const QString kMsgShortCutReadOnlyDelete = QStringLiteral("امکان حذف کليد ميانبر اين منو وجود ندارد");
inline const QString kMsgShortCutSaved =
    QStringLiteral("کليد ميانبر بدرستي اصلاح شد.\rبراي اعمال تغييرات بايد از برنامه خارج و مجددا وارد شويد");
inline const QString kMsgShortCutTaken = QStringLiteral("کليد ميانبر انتخاب شده قبلا استفاده شده است.");
inline const QString kMsgShortCutNeedsModifier =
    QStringLiteral("انتخاب يک کاراکتر به عنوان کليد ميانبر صحيح نمي باشد.از کليدهاي ترکيبي استفاده کنيد.");
inline const QString kMsgShortCutNoLetter = QStringLiteral("يک حرف براي کليد ميانبر انتخاب کنيد");
inline const QString kMsgShortCutDeleted = QStringLiteral("حذف کليد ميانبر بدرستي انجام شد.");
inline const QString kMsgShortCutRestart = QStringLiteral(
    "توجه نماييد : \r\nبراي عمل نمودن کليد هاي ميانبر قرارداده شده بر روي نرم افزار\r\nبايد يکبار از نرم افزار خود خارج شده و مجددا وارد نرم افزار شويد");

// The letters the letter box offers (not B, F, P, S: the program's own keys).
extern const QString kShortCutLetters;

class TFShortCut : public QDialog {
    Q_OBJECT
public:
    // `connection`: the company connection (the company module's when null).
    explicit TFShortCut(QWidget* owner = nullptr, db::Connection* connection = nullptr);

    db::StoredProc MsShortCut;  // the listing, with the computed key text KeyText
    grid::GridView* Grid1;
    QWidget* Panel_Edit;   // the editor panel
    QComboBox* Cb_Key;     // the letter box: each item's data is its character code
    QCheckBox* Ch_Shift;
    QCheckBox* Ch_Ctrl;
    QPushButton* Sp_Edit;
    QPushButton* Sp_Del;
    QPushButton* Sp_Cancel;
    QPushButton* Sp_Back;

    bool Editing() const;
    void FormShow();
    void Sp_EditClick();
    void Sp_DelClick();
    void Sp_CancelClick();
    bool CheckShortCutFree(const QString& letter);
    bool SaveShortCut(const QString& letter);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    bool currentReadOnly() const;
    int currentId() const;
    db::Connection* conn_;
};

// Registers TFShortCut with the form registry.
void RegisterShortCutScreens();
