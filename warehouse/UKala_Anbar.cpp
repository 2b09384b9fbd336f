/*
 * Shows which warehouses a goods item exists in, lets the user add it to or take it out of them,
 * and gives it a shelf in a warehouse. Selected_KCode ties the parts together: ReloadWarehouses
 * opens the free and the linked list for it, and the link and unlink handlers build their records
 * from it. Those handlers collect warehouse codes with codesOf and pass them to run, which
 * executes the stored procedure for them and then reloads both lists. The shelf handlers work on
 * the current row of the linked list instead and refresh that list alone. The screen runs over the
 * whole goods list or for one goods item, as KA_FormOption says.
 */
#include "warehouse/UKala_Anbar.h"
#include "goods/variants/UGoodsAssign.h"

#include "core/GeneralUnit.h"
#include "core/UAssignPanes.h"
#include "core/UDM1.h"
#include "core/GeneralUnit.h"
#include "core/UFormRegistry.h"
#include "goods/UGoodsItemOpen.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/variants/UVariantParts.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/UAnbarPart.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The operation tables below read this string while they are being built. Objects at namespace
// scope in one file are initialised from top to bottom, so it has to stay above them.
const QString kMsgWriteFailed = QStringLiteral("خطا در ذخيره داده در پايگاه داده");

// Adds just the SQL state to the general database message; the server's own error text is not
// shown to the user.
QString dbErrorText(const db::Error& e) { return kMsgDbError + e.SqlState(); }

// Active is tested first, so a list that is not open counts as having no rows and is not asked
// whether it is empty.
bool hasRows(const db::DataSet& ds) { return ds.Active() && !ds.IsEmpty(); }

} // namespace

// The argument names must match the fields of the records that run() builds. The procedure answers
// 1 when the item was created in the warehouse; each negative code is a refusal with its own text,
// such as -3 for an item already defined there.
const TOperation kAssignKalaToAnbar{
    .procedure = QStringLiteral("AssignKalaToAnbar;1"),
    .args = {"A_Code", "K_Code"},
    .outcomes = {{1, "ايجاد کالا در انبار انجام شد."},
                 {-5, kMsgWriteFailed},
                 {-3, "کالا قبلاً براي اين انبار تعريف شده است"},
                 {-2, "کالايي با شماره مورد نظر در سيستم وجود ندارد"},
                 {-1, "انباري با شماره مورد نظر در سيستم وجود ندارد"}},
    .failure = kMsgWriteFailed,
    .errorMessage = dbErrorText,
};

// Whether an item may leave a warehouse is decided by the procedure, not by this screen: -4
// reports that it still has stock, -3 that it has activity.
const TOperation kRemoveKalaFromAnbar{
    .procedure = QStringLiteral("RemoveKalaFromAnbar;1"),
    .args = {"A_Code", "K_Code"},
    .outcomes = {{1, "عمل حذف از انبار انجام شد."},
                 {-5, kMsgWriteFailed},
                 {-4, "کالاي مورد نظر داراي موجودي است"},
                 {-3, "کالاي مورد نظر داراي کارکرد است"},
                 {-2, "کالاي در اين انبار در سيستم دراراي کارکرد است"},
                 {-1, "کالاي در اين انبار در سيستم دراراي کارکرد است"}},
    .failure = kMsgWriteFailed,
    .errorMessage = dbErrorText,
};

namespace {

// Has no table of outcomes: a result of 0 or more counts as success. SetShelf and ClearShelf share
// it, the latter with a null AP_ID.
const TOperation kSetShelf{
    .procedure = QStringLiteral("Set_InventoryShelf;1"),
    .args = {"AP_ID", "A_Code", "K_Code"},
    .success = TSuccess::NonNegative,
    .error = kMsgChangeFailed,
    .errorDetail = true,
};

} // namespace

// The order of the body matters: panes_ takes the grids and buttons by pointer, so they are
// created before it, and the shelf buttons are handed to it once it exists.
TFKala_Anbar::TFKala_Anbar(QWidget* owner, const TKalaAnbarOpen& open)
    : TGoodsAssignDialog(owner, "FKala_Anbar", QStringLiteral("ارتباط کالا و انبار"), open.Selected_KCode),
      KA_FormOption(open.KA_FormOption)
{
    MsKala.SetSQL(QStringLiteral("SELECT K_Code, K_Name1, Barcode FROM dbo.KalaId WHERE dbo.IsVisible((SELECT dbo.UserKalaList(:ViKala)), K_Code) "
                                 "ORDER BY K_Code"));
    MsFree.SetConnection(&company());
    // The NOT EXISTS makes this list the counterpart of MsLinked: a visible warehouse moves from
    // one to the other when its Inventory row appears or goes. Both queries need the same '900'
    // limit and the same SessionSees check, or a warehouse could drop out of both lists after a
    // move.
    MsFree.SetSQL(QStringLiteral(
        "SELECT a.A_Code, a.A_Name, a.CtrlMojodi FROM dbo.AnbarID a\n"
        "WHERE a.A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, a.A_Code)\n"
        "  AND NOT EXISTS (SELECT 1 FROM dbo.Inventory i WHERE i.A_Code = a.A_Code AND i.K_Code = :K_Code)\n"
        "ORDER BY a.A_Code"));
    MsLinked.SetConnection(&company());
    // The LEFT JOIN keeps warehouses where the item has no shelf; they show an empty AP_Name. With
    // an inner join they would vanish from the list and could be neither unlinked nor given a
    // shelf.
    MsLinked.SetSQL(QStringLiteral(
        "SELECT i.A_Code, a.A_Name, i.Mojodi, i.AP_ID, p.AP_Name\n"
        "FROM dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code LEFT JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID\n"
        "WHERE i.K_Code = :K_Code AND i.A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, i.A_Code)\n"
        "ORDER BY i.A_Code"));

    auto* search = new QHBoxLayout;
    E_KCode = ui::Named(new QLineEdit(Pn_Goods), "E_KCode");
    E_KCode->setLayoutDirection(Qt::LeftToRight);
    E_KName = ui::Named(new QLineEdit(Pn_Goods), "E_KName");
    search->addWidget(new QLabel(QStringLiteral("کد کالا :"), Pn_Goods));
    search->addWidget(E_KCode, 1);
    search->addWidget(new QLabel(QStringLiteral("نام کالا :"), Pn_Goods));
    search->addWidget(E_KName, 2);
    GoodsPane()->addLayout(search);
    AddGoodsList({{QStringLiteral("Barcode"), QStringLiteral("بارکد کالا"), 130, true, true},
                  {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 300, true, true},
                  {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 130, true, true}},
                 150);

    QHBoxLayout* one = OneGoodsHeader("Pn_One");
    // The panel is reached as the parent of L_KCode, so the captions around the code and name get
    // the same parent as those labels.
    Pn_One = L_KCode->parentWidget();
    one->addWidget(new QLabel(QStringLiteral("انتخاب انبار هايي که کالا"), Pn_One));
    one->addWidget(L_KCode);
    one->addWidget(L_KName);
    one->addWidget(new QLabel(QStringLiteral("بايد در آنها ايجاد شود"), Pn_One));
    one->addStretch(1);

    G_Free = ListGrid(this, "G_Free", &MsFree,
                      {{QStringLiteral("CtrlMojodi"), QStringLiteral("کنترل موجودي"), 80, true, true},
                       {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 170, true, true},
                       {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 60, true, true}});
    G_Linked = ListGrid(this, "G_Linked", &MsLinked,
                        {{QStringLiteral("Mojodi"), QStringLiteral("موجودي در انبار"), 85, true, true},
                         {QStringLiteral("AP_Name"), QStringLiteral("نام قفسه"), 95, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 125, true, true},
                         {QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 60, true, true}});
    B_Link = variants::Button(this, QStringLiteral("ثبت کالا در انبار +"), "B_Link");
    B_LinkAll = variants::Button(this, QStringLiteral("Ctrl ,+"), "B_LinkAll");
    B_Unlink = variants::Button(this, QStringLiteral("کسر کالا ار انبار -"), "B_Unlink");
    B_UnlinkAll = variants::Button(this, QStringLiteral("Ctrl,-"), "B_UnlinkAll");
    // The shortcut captions read from left to right.
    B_LinkAll->setLayoutDirection(Qt::LeftToRight);
    B_UnlinkAll->setLayoutDirection(Qt::LeftToRight);
    B_SetShelf = variants::Button(this, QStringLiteral("ايجاد ارتباط"), "B_SetShelf");
    B_ClearShelf = variants::Button(this, QStringLiteral("حذف ارتباط"), "B_ClearShelf");
    // A wrapper that lets the grid and the shelf buttons go into one band. Adding G_Linked to its
    // layout moves the grid from the dialog to this widget.
    auto* linked = new QWidget(this);
    auto* lv = new QVBoxLayout(linked);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(G_Linked, 1);
    auto* shelf = new QHBoxLayout;
    shelf->addWidget(new QLabel(QStringLiteral("قفسه :"), linked));
    shelf->addWidget(B_SetShelf);
    shelf->addWidget(B_ClearShelf);
    shelf->addStretch(1);
    lv->addLayout(shelf);
    AddPanes(variants::Band(this, QStringLiteral("ليست انبار هاي تعريف شده براي سيستم"), G_Free),
             {B_Link, B_LinkAll, B_Unlink, B_UnlinkAll},
             variants::Band(this, QStringLiteral("ليست انبار هايي که کالا در آنها ايجاد شده"), linked), G_Linked, 200,
             QStringLiteral("بازگشت  Esc"));

    // The keypad keys say why they do nothing (no goods item) even over an empty list.
    panes_ = new TAssignPanes(this,
                              {G_Free, &MsFree, B_Link, B_LinkAll, [this] { LinkSelected(); }, [this] { LinkAll(); }, false},
                              {G_Linked, &MsLinked, B_Unlink, B_UnlinkAll, [this] { UnlinkSelected(); },
                               [this] { UnlinkAll(); }, false},
                              TAssignPanes::CtrlAll | TAssignPanes::Arrows);
    panes_->FollowAssigned(B_SetShelf);
    panes_->FollowAssigned(B_ClearShelf);
    connect(B_SetShelf, &QPushButton::clicked, this, &TFKala_Anbar::SetShelf);
    connect(B_ClearShelf, &QPushButton::clicked, this, &TFKala_Anbar::ClearShelf);
    connect(E_KCode, &QLineEdit::textChanged, this, &TFKala_Anbar::filterGoods);
    connect(E_KName, &QLineEdit::textChanged, this, &TFKala_Anbar::filterGoods);
    for (QLineEdit* box : {E_KCode, E_KName})
        box->installEventFilter(this);
    // The goods list's filter: the code box and the name box, each "contains", in the
    // comparison form of names.
    MsKala.OnFilterRecord = [this](db::DataSet& ds) {
        // Blanks around the typed text are ignored and an empty box lets every row pass; with both
        // filled a row must match both. Code "12" with no name keeps K_Code "A120" and drops
        // "210".
        const QString code = E_KCode->text().trimmed();
        const QString name = E_KName->text().trimmed();
        if (!code.isEmpty() && !ds.FieldByName(u"K_Code").AsString().contains(code, Qt::CaseInsensitive))
            return false;
        // Both sides go through FarsiFold; folding just one of them would make names miss that
        // differ from the typed text merely in letter form.
        return name.isEmpty()
               || db::FarsiFold(ds.FieldByName(u"K_Name1").AsString()).contains(db::FarsiFold(name), Qt::CaseInsensitive);
    };
    panes_->UpdateButtons();
    applyMode();
}

QString TFKala_Anbar::formOptionName() const
{
    return KA_FormOption == TKalaAnbarOption::KA_ShowOneKala ? QStringLiteral("KA_ShowOneKala") : QStringLiteral("KA_ShowAllKala");
}

// Accepts the option's name or "1" for the single item; any other text, an empty one included,
// means all goods. Once the dialog has been shown the field still changes, but the layout is not
// applied again.
void TFKala_Anbar::setFormOptionName(const QString& name)
{
    KA_FormOption = name == u"KA_ShowOneKala" || name == u"1" ? TKalaAnbarOption::KA_ShowOneKala : TKalaAnbarOption::KA_ShowAllKala;
    if (!WasShown())
        applyMode();
}

// Called by the constructor and by setFormOptionName, so both set the mode with the same three
// numbers.
void TFKala_Anbar::applyMode() { ShowMode(1000, 680, 460); }

bool TFKala_Anbar::OverAllGoods() const { return KA_FormOption == TKalaAnbarOption::KA_ShowAllKala; }

// Over all goods the goods item is the current row of the list once the user moves in it
// (none when the list is first shown).
void TFKala_Anbar::StartOverAllGoods()
{
    // Opening the list puts it on a row without the user having moved; following is off meanwhile
    // so that this row is not taken as the chosen goods item.
    following_ = false;
    TryDatabase(objectName(), {}, [this] {
        MsKala.Close();
        BindParams(MsKala, {{"ViKala", Session().VisKala}});
        MsKala.Open();
    });
    // Stands after TryDatabase rather than inside its lambda, where an error from Open would skip
    // it and leave following off.
    following_ = true;
    // Selected_KCode may still be empty here. The lists are opened all the same, and the link and
    // unlink handlers refuse to work until an item is chosen.
    ReloadWarehouses();
}

void TFKala_Anbar::filterGoods()
{
    // Switching the filter off first makes the next call a real change, so the rows are tested
    // again with the new text even when a filter was already on. Two blank boxes leave it off.
    MsKala.SetFiltered(false);
    MsKala.SetFiltered(!E_KCode->text().trimmed().isEmpty() || !E_KName->text().trimmed().isEmpty());
}

// Tells whether the warehouse lists need loading: the code differs from the current one, or MsFree
// is not open yet. The second test matters when the code is unchanged but nothing has been loaded
// for it.
bool TFKala_Anbar::GoodsMoved(const QString& code) { return code != Selected_KCode || !MsFree.Active(); }

void TFKala_Anbar::Reload() { ReloadWarehouses(); }

// Both lists are reopened with the same goods code and the user's warehouse visibility, so they
// stay counterparts. The buttons are updated outside TryDatabase and thus also when a query raised
// an error inside it.
void TFKala_Anbar::ReloadWarehouses()
{
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MsFree, &MsLinked}) {
            q->Close();
            BindParams(*q, {{"K_Code", Selected_KCode.trimmed()}, {"ViAnbar", Session().VisAnbar}});
            q->Open();
        }
    });
    panes_->UpdateButtons();
}

// Picks the pane by linked, and by all either every row or just the selected ones. The codes come
// back as separate strings, so they stay usable while run() closes and reopens the lists.
QStringList TFKala_Anbar::codesOf(bool linked, bool all) const
{
    QStringList codes;
    for (const QVariant& v : linked ? panes_->AssignedKeys(QStringLiteral("A_Code"), all)
                                    : panes_->FreeKeys(QStringLiteral("A_Code"), all))
        codes << v.toString().trimmed();
    return codes;
}

// Makes one record per warehouse, all with the same goods code: warehouses 01, 02 and 03 give
// three records. An empty list returns before anything is executed or reloaded. The reload does
// not depend on the outcome, since some warehouses may have been changed and others refused.
void TFKala_Anbar::run(const TOperation& op, const QStringList& warehouses, bool several, const QString& closing)
{
    if (warehouses.isEmpty())
        return;
    QList<TRecord> records;
    for (const QString& a : warehouses)
        records << TRecord{{QStringLiteral("A_Code"), a}, {QStringLiteral("K_Code"), Selected_KCode.trimmed()}};
    RunMoves(op, records, several, closing);
    ReloadWarehouses();
}

// The goods item is checked before the rows, so pressing the key without an item gives a message
// even over an empty list, while an empty list alone is passed over silently. One selected
// warehouse counts as a single move, two or more as several.
void TFKala_Anbar::LinkSelected()
{
    if (Selected_KCode.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("خطا"));
        return;
    }
    if (!hasRows(MsFree))
        return;
    const QStringList codes = codesOf(false, false);
    run(kAssignKalaToAnbar, codes, codes.size() > 1, kMsgKalaAnbarLinkedMany);
}

void TFKala_Anbar::LinkAll()
{
    if (Selected_KCode.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("خطا"));
        return;
    }
    // Read again before taking all rows, so that warehouses linked elsewhere since the last load
    // are not sent. The row check has to follow, as the refreshed list may be empty.
    TryDatabase(objectName(), {}, [this] { MsFree.Refresh(); });
    if (!hasRows(MsFree))
        return;
    // Passed as several moves even when a single warehouse is left, unlike LinkSelected, which
    // counts the codes.
    run(kAssignKalaToAnbar, codesOf(false, true), true, kMsgKalaAnbarLinkedMany);
}

void TFKala_Anbar::UnlinkSelected()
{
    if (Selected_KCode.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("خطا"));
        return;
    }
    if (!hasRows(MsLinked))
        return;
    // Stock in Mojodi is not looked at here; a warehouse that still holds the item is sent too and
    // comes back with the procedure's refusal.
    const QStringList codes = codesOf(true, false);
    run(kRemoveKalaFromAnbar, codes, codes.size() > 1, kMsgKalaAnbarUnlinkedMany);
}

void TFKala_Anbar::UnlinkAll()
{
    if (Selected_KCode.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("خطا"));
        return;
    }
    // The same refresh as in LinkAll, here so that warehouses linked since the last load are taken
    // along.
    TryDatabase(objectName(), {}, [this] { MsLinked.Refresh(); });
    if (!hasRows(MsLinked))
        return;
    run(kRemoveKalaFromAnbar, codesOf(true, true), true, kMsgKalaAnbarUnlinkedMany);
}

// Works on the current row of the linked list, not on a multiple selection, so one warehouse gets
// its shelf at a time.
void TFKala_Anbar::SetShelf()
{
    if (!hasRows(MsLinked))
        return;
    // Kept in a variable because it is used twice: it tells the shelf dialog which warehouse it is
    // for, and after the dialog closes it goes into the record with the chosen shelf.
    const QString anbar = MsLinked.FieldByName(u"A_Code").AsString().trimmed();
    TF_AnbarPart parts(this);
    parts.KindForm = false;
    parts.AnbarId = anbar;
    parts.AnbarName = MsLinked.FieldByName(u"A_Name").AsString();
    parts.SetPage(TF_AnbarPart::TPage::Choice);
    if (ui::ExecModal(parts) != QDialog::Accepted)
        return;
    const TRecord rec{{QStringLiteral("AP_ID"), parts.AP_ID},
                      {QStringLiteral("A_Code"), anbar},
                      {QStringLiteral("K_Code"), Selected_KCode.trimmed()}};
    if (!RunOperation(kSetShelf, rec, objectName()).Ok())
        return;
    ShowMsg(kMsgKalaAnbarShelfSet);
    // The shelf name comes from the query's join, so the list must be read again to show the new
    // one.
    TryDatabase(objectName(), {}, [this] { MsLinked.Refresh(); });
}

// Any answer but Yes leaves the shelf as it is. Clearing uses the same operation as SetShelf, with
// an empty QVariant in place of the shelf's AP_ID.
void TFKala_Anbar::ClearShelf()
{
    if (!hasRows(MsLinked))
        return;
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف قفسه هستيد ?"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const TRecord rec{{QStringLiteral("AP_ID"), QVariant()},
                      {QStringLiteral("A_Code"), MsLinked.FieldByName(u"A_Code").AsString().trimmed()},
                      {QStringLiteral("K_Code"), Selected_KCode.trimmed()}};
    if (!RunOperation(kSetShelf, rec, objectName()).Ok())
        return;
    ShowMsg(kMsgKalaAnbarShelfCleared);
    TryDatabase(objectName(), {}, [this] { MsLinked.Refresh(); });
}

// Watches the two search boxes: Enter or Down goes to the goods list and takes its current row,
// Delete empties the whole box instead of removing one character.
bool TFKala_Anbar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (o == E_KCode || o == E_KName) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
                G_Kala->setFocus();
                FollowGoods();
                // The key must stop here. The focus is already on the goods list, so an Enter
                // passed on to the dialog would meet keyPressEvent's test for that focus and jump
                // straight on to the free warehouses.
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                // Clearing a box that holds text emits textChanged, which runs filterGoods, so the
                // list widens again without a further call.
                static_cast<QLineEdit*>(o)->clear();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Enter in the goods list takes the current row before the focus moves to the free warehouses.
// From a search box, two presses of Enter therefore lead through the goods list to the warehouses.
// Handling it ahead of QDialog keeps Enter from pressing a default button.
void TFKala_Anbar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && G_Kala->hasFocus()) {
        FollowGoods();
        G_Free->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

// One screen name is registered for two kinds of opening data: its own TKalaAnbarOpen, used by the
// action AssignKalaAnbar over all goods, and TGoodsItemOpen, whose code is turned into the
// single-item mode.
void RegisterKalaAnbarScreens()
{
    RegisterScreen<TFKala_Anbar, TKalaAnbarOpen>(QStringLiteral("TFKala_Anbar"),
                                                 {{"AssignKalaAnbar", {.KA_FormOption = TKalaAnbarOption::KA_ShowAllKala}}});
    // From the goods screen: its goods item alone.
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFKala_Anbar"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        return new TFKala_Anbar(owner, {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala, .Selected_KCode = item.code});
    });
}
