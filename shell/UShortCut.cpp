/*
 * Turns key presses into commands of the main window and lets the user change which keys those
 * are. An event filter on the whole application compares each key with the rows of the company
 * module's open shortcut table, maps a matching row's ShortID through a fixed command list to an
 * action name, and executes that action if it is allowed now. The dialog works on the same data by
 * another path: it lists it through a stored procedure and writes key changes with its own UPDATE
 * statements. The two halves meet only in the database, so the dispatcher goes on using the rows
 * its own data set holds after the dialog saves.
 */
#include "shell/UShortCut.h"
#include "core/URecord.h"

#include "core/UOperation.h"
#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr bool Y = true;   // runs only in the active fiscal year
constexpr bool N = false;

// Lookup is by position, so the row for id n must stay at index n - 1, with no gap or reordering.
// Action names need not be unique: 59 and 61 name the same action, as do 60 and 62. A name for
// which the dispatcher has no action is skipped when its key is pressed.
constexpr TShortCutCommand kCommands[64] = {
    {1, "FactorSelect", Y},         {2, "EditSelect", N},           {3, "VajhSelect", Y},
    {4, "EditVajhSelect", N},       {5, "RepDaftarHesab", N},       {6, "Bill_Guy", N},
    {7, "Rep_PriceList", N},        {8, "Kardex_Kala", N},          {9, "ExitApp", N},
    {10, "NewGuys", N},             {11, "NewBank", N},             {12, "NewCash", N},
    {13, "NewDaramad", N},          {14, "NewHazineh", N},          {15, "NewKala", N},
    {16, "AccountingCode", N},      {17, "EditSanad", N},           {18, "NewSanad", Y},
    {19, "FixSanad", Y},            {20, "EstandardSanad", N},      {21, "Sanade_Eftetahie", N},
    {22, "New_ResidAnbar", Y},      {23, "New_HavalehAnbar", Y},    {24, "TransKala", Y},
    {25, "NewKh_S", Y},             {26, "NewFO_S", Y},             {27, "New_PishFactorForosh", Y},
    {28, "AutoAmaliat", Y},         {29, "VajhFactor", Y},          {30, "New_Ghest", N},
    {31, "D_Cheqe", Y},             {32, "P_Cheqe", Y},             {33, "SetInFlow", Y},
    {34, "CSC_InFlow", Y},          {35, "NewPersonell", N},        {36, "Assest", N},
    {37, "ProductionTO", Y},        {38, "ProductionTJ", Y},        {39, "SendSmsToGroup", N},
    {40, "backup", N},              {41, "Options_App", N},         {42, "Tele", N},
    {43, "About", N},               {44, "LockApp", N},             {45, "Rep_TarazDovree_MT", N},
    {46, "SoodVaZiane_businessCo", N}, {47, "RepTafzil", N},        {48, "Forosh_AtA", N},
    {49, "Kharid_AfA", N},          {50, "BFO_AfA", N},             {51, "BKH_AtA", N},
    {52, "RepListBedehKaran", N},   {53, "RepListBestankaran", N},  {54, "Rep_D_Cheqe", N},
    {55, "Rep_P_Cheqe", N},         {56, "RialKardex_Kala", N},     {57, "RepArzeshOnDate", N},
    {58, "MojodiInOneAnbar", N},    {59, "MojodiInAllAnbar", N},    {60, "RepKardexInAllAnbar", N},
    {61, "MojodiInAllAnbar", N},    {62, "RepKardexInAllAnbar", N}, {63, "Taraz_Azmayeshi", N},
    {64, "Taraz_Dovree", N},
};

// Rows whose key cannot be changed are drawn apart, as checked rows are elsewhere.
const QColor kStyCheckedBackground(0xFF, 0xF2, 0xCC);

} // namespace

// These are capital Latin letters because their character codes equal Qt's key codes for the same
// keys: the box stores 65 for A, and Qt::Key_A is 65 too. That equality lets a saved KeyValue be
// compared directly with a pressed key.
const QString kShortCutLetters = QStringLiteral("ACDEGHIJKLMNOQRTUVWXYZ");

std::span<const TShortCutCommand> ShortCutCommands() { return kCommands; }

const TShortCutCommand* ShortCutCommand(int id)
{
    // Id 1 gives index 0 and id 64 gives index 63; 0, 65 or a negative id read from the table
    // gives null, which callers must check.
    return id >= 1 && id <= 64 ? &kCommands[id - 1] : nullptr;
}

// ---------------------------------------------------------------------------------------
// Dispatch

TShortCutDispatcher::TShortCutDispatcher(TActionDispatcher& actions, TableOf table, QObject* parent)
    : QObject(parent), actions_(actions), table_(std::move(table))
{
    // A filter on the application object sees an event before the object it is meant for, so a key
    // can be taken here whichever widget has the focus.
    qApp->installEventFilter(this);
}

TShortCutDispatcher::~TShortCutDispatcher()
{
    // qApp is null once the application object is gone, which can happen if the dispatcher
    // outlives it.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Gives two separate answers: the returned names are what may run now, while matched tells whether
// some row owns the key at all. A disabled command therefore yields an empty list with matched
// true. Nothing is executed here, so the filter can also use it just to ask.
QStringList TShortCutDispatcher::CommandsFor(int key, Qt::KeyboardModifiers mods, bool* matched) const
{
    QStringList run;
    bool any = false;
    db::DataSet* t = table_ ? table_() : nullptr;
    // Rows are compared by their low byte, so a key above 0xFF, such as a function key, cannot
    // match and the scan is spared. Key 0 is kept out because it would match a row whose low byte
    // is zero.
    if (t && t->Active() && key > 0 && key <= 0xFF) {
        // The rows are read in table order; the cursor is left where it was.
        const db::DataSet::Bookmark at = t->GetBookmark();
        // From here to EnableControls the loop must not be left by a return, or the cursor would
        // stay where the scan stopped and the controls would stay disabled.
        t->DisableControls();
        for (t->First(); !t->Eof(); t->Next()) {
            const db::Field& kv = t->FieldByName(u"KeyValue");
            // A null KeyValue is a command without a key, the state Sp_DelClick writes. Only the
            // low byte counts: a stored 0x0241 is compared as 0x41 and matches A.
            if (kv.IsNull() || (kv.AsInteger() & 0xFF) != key)
                continue;
            // Only the modifiers the row asks for are looked at.
            if (t->FieldByName(u"IsCtrl").AsBoolean() && !(mods & Qt::ControlModifier))
                continue;
            if (t->FieldByName(u"IsAlt").AsBoolean() && !(mods & Qt::AltModifier))
                continue;
            // Extra modifiers do not stop a match. With Ctrl+Shift+K pressed, a row asking for
            // Ctrl and K passes, and so does one asking for Ctrl, Shift and K; both commands are
            // then queued.
            if (t->FieldByName(u"IsShift").AsBoolean() && !(mods & Qt::ShiftModifier))
                continue;
            // Set before the id, the action and the year are checked, so the key counts as matched
            // even when its command may not run.
            any = true;
            const TShortCutCommand* c = ShortCutCommand(t->FieldByName(u"ShortID").AsInteger());
            if (!c)
                continue;
            const QString name = QString::fromLatin1(c->action);
            // The command runs only while its action is enabled, and a year-bound one only
            // in the active year.
            const QAction* a = actions_.Action(name);
            // Both conditions are read at the moment of the key press, so a change of year or of
            // an action's enabling applies to the next key without reloading the table.
            if (!a || !a->isEnabled() || (c->yearBound && !YearEditable))
                continue;
            run << name;
        }
        t->GotoBookmark(at);
        t->EnableControls();
    }
    if (matched)
        *matched = any;
    return run;
}

bool TShortCutDispatcher::ApplicationEvents1ShortCut(const QKeyEvent& key)
{
    bool matched = false;
    const QStringList run = CommandsFor(key.key(), key.modifiers(), &matched);
    // Holding the key down runs the commands once, but the repeats still report a match and so do
    // not reach the focused widget. The names were collected beforehand, so the table scan is over
    // and its cursor restored before a command starts.
    if (!key.isAutoRepeat())
        for (const QString& name : run)
            actions_.Execute(name);
    return matched;
}

bool TShortCutDispatcher::eventFilter(QObject* o, QEvent* e)
{
    // Keys reach the window first and then its focused widget: they are looked at once,
    // at the widget; and not while a modal window (a dialog, the lock's login) is open.
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !o->isWidgetType()
        || QApplication::activeModalWidget())
        return false;
    // Both event types let through above are carried by QKeyEvent, which makes the cast valid.
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
        // A matching key is kept from the menus' and actions' own shortcuts: it comes back
        // as a key press, handled below.
        bool matched = false;
        // Only asks whether the key matches. Qt sends ShortcutOverride ahead of the key press, so
        // executing here as well would run the command twice.
        CommandsFor(k->key(), k->modifiers(), &matched);
        if (matched) {
            // Qt reads the accepted flag to decide that the key is delivered as a press and not
            // used as a shortcut; returning true only ends the delivery of this event.
            e->accept();
            return true;
        }
        return false;
    }
    const bool handled = ApplicationEvents1ShortCut(*k);
    if (handled)
        TMainForm::NoteInput();  // a key taken here is input all the same (idle time)
    return handled;
}

TShortCutDispatcher* AttachShortCutDispatcher(TActionDispatcher& actions, QObject* owner)
{
    // The dispatcher is a direct child of the owner, which is how a later call finds it and why it
    // is destroyed with the owner. The guard holds per owner: another owner would get a second
    // dispatcher.
    if (auto* d = owner->findChild<TShortCutDispatcher*>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    // FDM1 is looked up again at each key, not captured once, so attaching may come before the
    // company module exists. Until then the table is null and no key matches.
    return new TShortCutDispatcher(actions, [] { return FDM1 ? static_cast<db::DataSet*>(&FDM1->TShortCut) : nullptr; }, owner);
}

// ---------------------------------------------------------------------------------------
// The dialog

TFShortCut::TFShortCut(QWidget* owner, db::Connection* connection)
    : QDialog(owner ? owner : ui::MainWindow()), conn_(connection ? connection : (FDM1 ? &FDM1->MSConnection1 : nullptr))
{
    // The object name is also what the database calls below pass to TryDatabaseFull.
    setObjectName(QStringLiteral("FShortCut"));
    setWindowTitle(QStringLiteral("کليدهاي ميانبر"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    MsShortCut.SetConnection(conn_);
    MsShortCut.SetStoredProcName(QStringLiteral("ShortCutList"));  // every column and the key text

    auto* root = new QVBoxLayout(this);
    Grid1 = new grid::GridView;
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetColumns({{QStringLiteral("MenuName"), QStringLiteral("نام فرم"), 260, true, true},
                       {QStringLiteral("KeyText"), QStringLiteral("کليد ميانبر"), 120, true, true},
                       {QStringLiteral("IsReadOnly"), QString(), -1, false, true}});
    Grid1->SetDataSet(&MsShortCut);
    Grid1->setSortingEnabled(false);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Reads the flag from the row being drawn, not from the current record, so colouring does not
    // depend on the cursor. Returning false leaves the row's colours alone.
    Grid1->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor&) {
        const db::Field* f = const_cast<db::DataSet&>(ds).FindField(u"IsReadOnly");
        if (!f || !db::ValueConv::AsBoolean(ds.ViewValue(viewRow, f->Index())))
            return false;
        background = kStyCheckedBackground;
        return true;
    });
    root->addWidget(Grid1, 1);

    Panel_Edit = new QWidget;
    Panel_Edit->setObjectName(QStringLiteral("Panel_Edit"));
    auto* el = new QHBoxLayout(Panel_Edit);
    Cb_Key = new QComboBox;
    Cb_Key->setObjectName(QStringLiteral("Cb_Key"));
    Cb_Key->setLayoutDirection(Qt::LeftToRight);
    // The data is stored as an int so that findData can later find the item from the KeyValue
    // column.
    for (QChar c : kShortCutLetters)
        Cb_Key->addItem(QString(c), int(c.unicode()));
    Cb_Key->setCurrentIndex(-1);
    Ch_Shift = new QCheckBox(QStringLiteral("Shift"));
    Ch_Shift->setObjectName(QStringLiteral("Ch_Shift"));
    Ch_Ctrl = new QCheckBox(QStringLiteral("CTRL"));
    Ch_Ctrl->setObjectName(QStringLiteral("Ch_Ctrl"));
    el->addWidget(new QLabel(QStringLiteral("کليد :")));
    el->addWidget(Cb_Key);
    el->addWidget(Ch_Shift);
    el->addWidget(Ch_Ctrl);
    el->addStretch();
    root->addWidget(Panel_Edit);
    Panel_Edit->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    Sp_Edit = new QPushButton(QStringLiteral("اصلاح کليد ميانبر"));
    Sp_Edit->setObjectName(QStringLiteral("Sp_Edit"));
    Sp_Del = new QPushButton(QStringLiteral("حذف کليد ميانبر"));
    Sp_Del->setObjectName(QStringLiteral("Sp_Del"));
    Sp_Cancel = new QPushButton(QStringLiteral("انصراف"));
    Sp_Cancel->setObjectName(QStringLiteral("Sp_Cancel"));
    Sp_Back = new QPushButton(QStringLiteral("بازگشت  Esc"));
    Sp_Back->setObjectName(QStringLiteral("Sp_Back"));
    ui::SetButtonResult(*Sp_Back, mrCancel);
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter does
    // not press one of them by accident, such as the one that clears a key.
    for (QPushButton* b : {Sp_Edit, Sp_Del, Sp_Cancel, Sp_Back}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    Sp_Cancel->setEnabled(false);
    root->addLayout(buttons);

    connect(Sp_Edit, &QPushButton::clicked, this, &TFShortCut::Sp_EditClick);
    connect(Sp_Del, &QPushButton::clicked, this, &TFShortCut::Sp_DelClick);
    connect(Sp_Cancel, &QPushButton::clicked, this, &TFShortCut::Sp_CancelClick);
    connect(Sp_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // F4 and F3 call the handlers directly and ignore whether the button is enabled. Sp_DelClick
    // therefore has to test Editing() itself, since disabling Sp_Del does not stop F3.
    for (auto [key, run] : {std::pair{Qt::Key_F4, &TFShortCut::Sp_EditClick}, std::pair{Qt::Key_F3, &TFShortCut::Sp_DelClick}}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, run);
    }
    ApplyDefaultGridStyle(this);
    resize(460, 520);
}

void TFShortCut::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no loading.
    if (!e->spontaneous())
        FormShow();
}

void TFShortCut::FormShow()
{
    if (!conn_)
        return;
    TryDatabaseFull(objectName(), [&] {
        if (!MsShortCut.Active())
            MsShortCut.Open();
    });
}

// The Cancel button's enabled state is the only record of edit mode. Enabling or disabling it
// anywhere else would switch the meaning of Sp_Edit, Esc and F3.
bool TFShortCut::Editing() const { return Sp_Cancel->isEnabled(); }

bool TFShortCut::currentReadOnly() const
{
    return MsShortCut.Active() && !MsShortCut.IsEmpty() && MsShortCut.FieldByName(u"IsReadOnly").AsBoolean();
}

// Returns 0 when there is no current row, a value below the first command id.
int TFShortCut::currentId() const
{
    return MsShortCut.Active() && !MsShortCut.IsEmpty() ? MsShortCut.FieldByName(u"ShortID").AsInteger() : 0;
}

void TFShortCut::refresh()
{
    if (!conn_)
        return;
    TryDatabaseFull(objectName(), [&] {
        if (MsShortCut.Active())
            MsShortCut.Refresh();
        else
            MsShortCut.Open();
    });
}

// One button with two roles: the first click loads the current row into the panel and enters edit
// mode, the second checks and saves.
void TFShortCut::Sp_EditClick()
{
    if (!MsShortCut.Active() || MsShortCut.IsEmpty())
        return;
    if (!Editing()) {
        if (currentReadOnly()) {
            ShowMsg(kMsgShortCutReadOnlyEdit);
            return;
        }
        Ch_Ctrl->setChecked(MsShortCut.FieldByName(u"IsCtrl").AsBoolean());
        Ch_Shift->setChecked(MsShortCut.FieldByName(u"IsShift").AsBoolean());
        const db::Field& kv = MsShortCut.FieldByName(u"KeyValue");
        // A KeyValue whose letter is not in the box makes findData return -1, so the box shows
        // nothing and a letter must be chosen before saving.
        Cb_Key->setCurrentIndex(kv.IsNull() ? -1 : Cb_Key->findData(kv.AsInteger()));
        Panel_Edit->setEnabled(true);
        Sp_Del->setEnabled(false);
        Sp_Cancel->setEnabled(true);
        Sp_Edit->setText(QStringLiteral("تائيد"));
        Grid1->setEnabled(false);  // the row edited stays the current one
        Cb_Key->setFocus();
        return;
    }
    const QString letter = Cb_Key->currentText().trimmed();
    // If either step fails, edit mode stays on with the user's entries intact, so they can be
    // corrected and confirmed again.
    if (CheckShortCutFree(letter) && SaveShortCut(letter)) {
        ShowMsg(kMsgShortCutSaved);
        refresh();
        Sp_CancelClick();
    }
}

bool TFShortCut::CheckShortCutFree(const QString& letter)
{
    if (letter.isEmpty()) {
        ShowMsg(kMsgShortCutNoLetter);
        Cb_Key->setFocus();
        return false;
    }
    bool taken = false;
    // A failed query counts as not free: without an answer from the database nothing is saved.
    // conn_ is dereferenced here, which relies on the caller having an open listing, and this
    // dialog opens it only when there is a connection.
    if (!TryDatabaseFull(objectName(), [&] {
            taken = FunctionValue(*conn_, QStringLiteral("ShortCutKeyTaken"),
                                  {{"ShortID", currentId()}, {"KeyChar", letter},
                                   {"IsShift", Ch_Shift->isChecked()}, {"IsCtrl", Ch_Ctrl->isChecked()}})
                        .toBool();
        }))
        return false;
    if (taken) {
        ShowMsg(kMsgShortCutTaken);
        Cb_Key->setFocus();
        return false;
    }
    // A bare letter would be taken by the dispatcher at the focused widget and could no longer be
    // typed into text fields. Either modifier is enough.
    if (!Ch_Shift->isChecked() && !Ch_Ctrl->isChecked()) {
        ShowMsg(kMsgShortCutNeedsModifier);
        Ch_Shift->setFocus();
        return false;
    }
    return true;
}

// Stores the letter twice, as text and as the code the dispatcher compares: Ctrl+K writes KeyChar
// K, KeyValue 75, IsCtrl true and IsShift false. IsAlt is not touched.
bool TFShortCut::SaveShortCut(const QString& letter)
{
    bool saved = false;
    TryDatabaseFull(objectName(), [&] {
        db::Query q(conn_);
        q.SetSQL(QStringLiteral("UPDATE dbo.ShortCut SET KeyChar = :KeyChar, KeyValue = :KeyValue, IsShift = :IsShift, "
                                "IsCtrl = :IsCtrl WHERE ShortID = :ShortID"));
        BindParams(q, {{"KeyChar", letter},
                       {"KeyValue", qint64(letter.isEmpty() ? 0 : int(letter.at(0).unicode()))},
                       {"IsShift", Ch_Shift->isChecked()},
                       {"IsCtrl", Ch_Ctrl->isChecked()},
                       {"ShortID", qint64(currentId())}});
        q.ExecSQL();
        // Success means exactly one row was changed. If the statement fails, this line is not
        // reached and saved stays false.
        saved = q.RowsAffected() == 1;
    });
    return saved;
}

// Returns the dialog to its resting state. It also serves as the last step after a save or a
// delete, so it must not undo or reload anything.
void TFShortCut::Sp_CancelClick()
{
    Panel_Edit->setEnabled(false);
    Sp_Del->setEnabled(true);
    Sp_Edit->setEnabled(true);
    Sp_Cancel->setEnabled(false);
    Sp_Edit->setText(QStringLiteral("اصلاح"));
    Ch_Shift->setChecked(false);
    Ch_Ctrl->setChecked(false);
    Cb_Key->setCurrentIndex(-1);
    Grid1->setEnabled(true);
}

void TFShortCut::Sp_DelClick()
{
    if (!MsShortCut.Active() || MsShortCut.IsEmpty() || Editing())
        return;
    if (currentReadOnly()) {
        ShowMsg(kMsgShortCutReadOnlyDelete);
        return;
    }
    // The row itself stays, since it stands for a command; only its key is emptied. A failure
    // returns before the success message and leaves the listing as it was.
    if (!TryDatabaseFull(objectName(), [&] {
        db::Query q(conn_);
        q.SetSQL(QStringLiteral("UPDATE dbo.ShortCut SET KeyChar = NULL, KeyValue = NULL, IsCtrl = false, IsShift = false "
                                "WHERE ShortID = :ShortID"));
        BindParams(q, {{"ShortID", qint64(currentId())}});
        q.ExecSQL();
        }))
        return;
    ShowMsg(kMsgShortCutDeleted);
    refresh();
    Sp_CancelClick();
}

void TFShortCut::keyPressEvent(QKeyEvent* e)
{
    // The first Esc during an edit only drops the edit; another one closes the dialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (Editing())
            Sp_CancelClick();
        else
            done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Overriding done covers the title bar's close button as well, because QDialog closes through
// reject, which calls done.
void TFShortCut::done(int r)
{
    // Every close says when the keys take effect.
    ShowMsg(kMsgShortCutRestart);
    QDialog::done(r);
}

void RegisterShortCutScreens()
{
    // The check makes repeated calls harmless. A form created through the registry passes no
    // connection and so uses the company module's.
    if (!IsFormRegistered(QStringLiteral("TFShortCut")))
        RegisterForm(QStringLiteral("TFShortCut"), [](QWidget* owner) { return new TFShortCut(owner); });
}
