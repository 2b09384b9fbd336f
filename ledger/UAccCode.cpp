/*
 * Drives the accounts window as a chain of three queries, where each list is read for the parent
 * code that the current row of the list above supplies. Choosing a group reads the first list, and
 * currentMoved, called by the queries' signals and at the end of readList, carries the change down
 * to the detail list. Lists, MsLists, kListSql and kListNames share the index of the List enum,
 * and the command numbers are worked out from it too. The constructor builds the lists first, then
 * binds their commands, and opens the groups last, because that already reads into the widgets.
 * After a change the list concerned is read again and its row is found by code, not by position.
 */
#include "ledger/UAccCode.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UChart.h"
#include "ledger/USath.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The three lists: the accounts of a parent at one level that the user may see.
const char* const kListSql[] = {
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Bedeh, Bestan, Can_Child FROM dbo.V_Koll "
    "WHERE P_Code = :P_Code AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Bedeh, Bestan, Can_Child, Has_Child FROM dbo.V_Moein "
    "WHERE P_Code = :P_Code AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Bedeh, Bestan, Can_Child FROM dbo.V_Tafzil "
    "WHERE P_Code = :P_Code AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
};
// In the order of the List enum, like kListSql. buildList drops the first two characters to name
// the other widgets, so G_Koll gives P_Koll, S_Koll and B_NewKoll.
const char* const kListNames[] = {"G_Koll", "G_Moein", "G_Tafzil"};

// A group button: the buttons share the window's width, so a name longer than its button
// is drawn on two lines (AccGroupCaption); the whole name is its tip.
class GroupButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // Just the copy of the text in the style option is changed. text() keeps the whole name, so
    // each paint fits it afresh to the button's present width.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        // A button narrower than the padding would give a negative width, hence the floor at 0.
        opt.text = AccGroupCaption(text(), fontMetrics(), std::max(0, width() - kGroupPadding));
        p.drawComplexControl(QStyle::CC_ToolButton, opt);
    }
};

} // namespace

namespace {
// The name on two lines broken at the space that leaves the longer line shortest; one line
// when it has no space.
QStringList twoLines(const QString& name, const QFontMetrics& fm)
{
    QStringList best{name};
    int bestWidth = -1;
    // The loop ends when indexOf returns -1. The names come through btrim in the groups' query, so
    // no space is expected at position 0, which would end it as well.
    for (qsizetype at = name.indexOf(u' '); at > 0; at = name.indexOf(u' ', at + 1)) {
        const QString first = name.left(at).trimmed(), second = name.mid(at + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int wider = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
        // The comparison is strict, so the earlier of two equal breaks stays. Example: words of
        // 30, 50 and 20 pixels with spaces of 5 can break as 30 over 75 or as 85 over 20; the
        // longer lines are 75 and 85, so the first break wins.
        if (bestWidth < 0 || wider < bestWidth) {
            bestWidth = wider;
            best = {first, second};
        }
    }
    return best;
}
} // namespace

// Adds the same padding that GroupButton takes off before it fits the caption, so a button of this
// width shows both lines uncut. An empty name needs the padding alone, 12.
int AccGroupNeed(const QString& name, const QFontMetrics& fm)
{
    int need = 0;
    for (const QString& line : twoLines(name, fm))
        need = std::max(need, fm.horizontalAdvance(line));
    return need + kGroupPadding;
}

QString AccGroupCaption(const QString& name, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(name) <= width)
        return name;
    QStringList lines = twoLines(name, fm);
    // Each line is cut on its own, and one that fits comes back unchanged. A name without a space
    // is a single line here and is cut as such.
    for (QString& line : lines)
        line = fm.elidedText(line, Qt::ElideRight, width);
    return lines.join(u'\n');
}

TFAccCode::TFAccCode(QWidget* owner) : TCommandForm(owner)
{
    setObjectName(QStringLiteral("FAccCode"));
    setWindowTitle(QStringLiteral("تعريف کدهاي حسابداري"));
    setMinimumSize(780, 540);  // with its frame at least 800 by 600 (the standard child size)
    auto* root = new QVBoxLayout(this);

    // The groups: one button a digit, captioned with the group's name, one chosen at a time.
    auto* groups = new QHBoxLayout;
    groups->setSpacing(4);
    GroupButtons = new QButtonGroup(this);
    GroupButtons->setExclusive(true);
    for (int n = 1; n <= 9; ++n) {
        auto* b = new GroupButton(this);
        b->setObjectName(QStringLiteral("B_Group%1").arg(n));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // With the width hint ignored, the stretch factors alone share out the row; otherwise a
        // long name would hold its button wide.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumHeight(std::max(30, 2 * b->fontMetrics().lineSpacing() + 6));  // a name on two lines
        // The id is the group's digit, so idClicked hands ChooseGroup its argument directly, while
        // B_Groups is indexed by the digit less one.
        GroupButtons->addButton(b, n);
        groups->addWidget(b, 1);  // the stretch follows the name (openGroups)
        B_Groups[size_t(n - 1)] = b;
    }
    connect(GroupButtons, &QButtonGroup::idClicked, this, &TFAccCode::ChooseGroup);
    root->addLayout(groups);
    GroupStrip = groups;

    // The general list at the right; the subsidiary list over the detail list beside it.
    auto* lists = new QHBoxLayout;
    root->addLayout(lists, 1);
    // Handed to buildList, which adds each list's balance box to it. It joins the root layout
    // after the lists and so lies beneath them.
    auto* bottom = new QHBoxLayout;
    buildList(Koll, QStringLiteral("ليست حسابهاي كل"), QStringLiteral("مانده کــــل :"), bottom);
    buildList(Moein, QStringLiteral("ليست حسابهاي معين"), QStringLiteral("مانده معين :"), bottom);
    buildList(Tafzil, QStringLiteral("ليست حسابهاي تفضيل"), QStringLiteral("مانده تفضيل :"), bottom);
    lists->addWidget(Lists[Koll].panel, 2);
    auto* lower = new QVBoxLayout;
    lower->addWidget(Lists[Moein].panel, 1);
    lower->addWidget(Lists[Tafzil].panel, 1);
    lists->addLayout(lower, 3);

    bottom->addStretch();
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    B_Back->setAutoDefault(false);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    auto close = [this] { CloseScreen(); };
    connect(B_Back, &QPushButton::clicked, this, close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, close);

    // Browsing always works; changes only while the active year takes them (the strips
    // off, the commands silent).
    changes_ = YearTakesChanges(TYearWork::Data);
    // changes_ is read once, above, and holds for the life of the window: the strips, the guards
    // below and newAccount all go by that one value.
    for (TAccList& l : Lists)
        l.strip->setEnabled(changes_);
    // The lambdas outlive the loop, so they take l by value; a reference would dangle once the
    // constructor returns.
    for (List l : {Koll, Moein, Tafzil}) {
        SetRight(CommandOf(l, New), [] { return UserAccess.F_Account.Has(TI_Create); });
        SetRight(CommandOf(l, Edit), [] { return UserAccess.F_Account.Has(TI_Edit); });
        SetRight(CommandOf(l, Delete), [] { return UserAccess.F_Account.Has(TI_Delete); });
        // New has an action of its own because its editor can come back several times and even
        // change its page, while Edit and Delete are declared with a record, a guard and a
        // follow-up.
        SetAction(CommandOf(l, New), [this, l] { newAccount(l); });
        const auto record = [this, l] { return accountRecord(l); };
        const auto after = [this, l] { rereadOn(l); };
        SetCommand(CommandOf(l, Edit),
                   {.op = &kRenameAccount,
                    .dialog = [](QWidget* owner) -> TEditDialog* { return new TFAccCode_NE(owner); },
                    .confirm = QStringLiteral("آيا مطمئن هستيد که ميخواهيد حساب مورد نظر را اصلاح نماييد؟"),
                    .guard = [this](const TRecord& r) { return changes_ && !r.Text(u"Acc_Code").isEmpty(); },
                    .prepare = [this, l](TRecord& r, TEditDialog& d) {
                        // Movement on either side counts as turnover. The editor then keeps the
                        // Can_Child choice locked.
                        const bool turnover = MsLists[l].FieldByName(u"Bedeh").AsCurrency() > Currency(0)
                                              || MsLists[l].FieldByName(u"Bestan").AsCurrency() > Currency(0);
                        // The cast holds because .dialog above creates exactly this type. Page(l)
                        // relies on both enums running general, subsidiary, detail; a change of
                        // order in one must be made in the other.
                        static_cast<TFAccCode_NE&>(d).EditAccount(TFAccCode_NE::Page(l), r.Text(u"Acc_Code"), r.Text(u"Acc_Name"),
                                                                  r.Value(u"Can_Child").toBool(), turnover);
                    },
                    .after = after,
                    .againOnField = true,
                    .record = record});
        SetCommand(CommandOf(l, Delete),
                   {.op = &kDelAccCode,
                    .confirm = QStringLiteral("آيا مطمئن هستيد؟"),
                    .guard = [this, l](const TRecord& r) {
                        // accountRecord gives an empty record when the list has no current row, so
                        // an empty code means there is nothing to delete.
                        if (!changes_ || r.Text(u"Acc_Code").isEmpty())
                            return false;
                        const db::Query& q = MsLists[l];
                        // Both columns must be zero, not just their difference: 500 debit against
                        // 500 credit is a balance of 0, yet the account has turnover and stays.
                        // The figures are those of the list's row as last read.
                        if (!q.FieldByName(u"Bedeh").AsCurrency().IsZero() || !q.FieldByName(u"Bestan").AsCurrency().IsZero()) {
                            ShowMsg(QStringLiteral("اين کد داراي کارکرد است و شما قادر به حذف آن نمي باشيد"));
                            return false;
                        }
                        return true;
                    },
                    .after = after,
                    .record = record});
    }
    // Comes last because it ends in ChooseGroup, whose reads fill the grids and balance boxes and
    // rely on the signals connected in buildList.
    openGroups();
}

// Builds one list's panel, adds its balance box to the shared row and wires its query. It must run
// before any read of that list, since showBalance writes to widgets made here.
void TFAccCode::buildList(List which, const QString& caption, const QString& balanceCaption, QHBoxLayout* balances)
{
    TAccList& l = Lists[which];
    l.panel = new QWidget(this);
    l.panel->setObjectName(QStringLiteral("P_") + QString::fromLatin1(kListNames[which]).mid(2));
    auto* v = new QVBoxLayout(l.panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(caption, l.panel);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    head->addWidget(title);
    head->addStretch();

    l.strip = new QWidget(l.panel);
    l.strip->setObjectName(QStringLiteral("S_") + QString::fromLatin1(kListNames[which]).mid(2));
    auto* s = new QHBoxLayout(l.strip);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(2);
    auto section = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, l.strip);
        b->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(kListNames[which]).mid(2));
        b->setAutoDefault(false);
        // A click must leave the focus in the grid, otherwise the panel's keys could stop
        // answering after the mouse was used.
        b->setFocusPolicy(Qt::NoFocus);
        s->addWidget(b, 1);
        return b;
    };
    l.B_New = section(QStringLiteral("F2 = ايجاد"), "B_New");
    l.B_Edit = section(QStringLiteral("F4 = اصلاح"), "B_Edit");
    l.B_Delete = section(QStringLiteral("F3 = حذف"), "B_Delete");
    head->addWidget(l.strip);
    v->addLayout(head);
    // The strip's buttons, and its keys while the focus is in the list's panel.
    const std::tuple<Qt::Key, Kind, QPushButton*> keys[] = {
        {Qt::Key_F2, New, l.B_New}, {Qt::Key_F4, Edit, l.B_Edit}, {Qt::Key_F3, Delete, l.B_Delete}};
    for (const auto& [key, kind, button] : keys) {
        // One bit a command: Edit of Moein is CmdOwn << (1 * 3 + 1), that is CmdOwn << 4.
        const int c = CommandOf(which, kind);
        connect(button, &QPushButton::clicked, this, [this, c] { RunCommand(c); });
        // Button and shortcut are both registered as triggers of the same command, so its being on
        // or off applies to the two alike.
        AddTrigger(c, button);
        auto* k = new QShortcut(QKeySequence(key), l.panel);
        // F2, F4 and F3 exist once in each of the three panels. Bound to the panel with the focus
        // they stay distinct; with a window-wide context Qt would find them ambiguous and activate
        // none.
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, [this, c] { RunCommand(c); });
        AddTrigger(c, k);
        l.keys << k;
    }

    l.grid = new grid::GridView(l.panel);
    l.grid->setObjectName(QString::fromLatin1(kListNames[which]));
    // The layout is kept under the form's name and the grid's, so the three lists do not overwrite
    // one another. The form's objectName must be set before this runs.
    l.grid->SetLayoutName(objectName(), l.grid->objectName());
    const int codeWidth = which == Tafzil ? 115 : 85;
    QList<grid::GridColumn> columns = {{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), codeWidth},
                                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 190}};
    // The general list has no turnover columns and no footer, but its query still reads Bedeh and
    // Bestan for the balance box and the delete guard.
    if (which != Koll)
        columns << grid::GridColumn{QStringLiteral("Bedeh"), QStringLiteral("گردش بدهکار"), 105, true, true, grid::SummaryKind::Sum}
                << grid::GridColumn{QStringLiteral("Bestan"), QStringLiteral("گردش بستانکار"), 105, true, true, grid::SummaryKind::Sum};
    l.grid->SetColumns(columns);
    l.grid->SetFooterVisible(which != Koll);
    l.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(l.grid, &QWidget::customContextMenuRequested, this, [this, which](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, [this, which] { SaveListLayout(which); });
        menu.exec(Lists[which].grid->viewport()->mapToGlobal(at));
    });
    v->addWidget(l.grid, 1);

    // Its balance in the window's bottom row.
    balances->addWidget(new QLabel(balanceCaption, this));
    l.balance = new ui::CurrencyEdit(this);
    l.balance->setObjectName(QStringLiteral("E_Balance") + QString::fromLatin1(kListNames[which]).mid(2));
    l.balance->setReadOnly(true);
    l.balance->setFocusPolicy(Qt::NoFocus);
    l.balance->setMinimumWidth(130);
    balances->addWidget(l.balance);
    l.nature = new QLabel(this);
    l.nature->setObjectName(QStringLiteral("L_Nature") + QString::fromLatin1(kListNames[which]).mid(2));
    l.nature->setMinimumWidth(40);
    balances->addWidget(l.nature);
    balances->addSpacing(12);

    // Just the statement is set here; readList supplies the connection and the parameters before
    // it opens the query.
    db::Query& q = MsLists[which];
    q.SetSQL(QString::fromLatin1(kListSql[which]));
    l.grid->SetDataSet(&q);
    // Both signals are needed: the current account changes when the row moves and also when the
    // rows themselves are replaced.
    connect(&q, &db::DataSet::CurrentChanged, this, [this, which] { currentMoved(which); });
    connect(&q, &db::DataSet::Reset, this, [this, which] { currentMoved(which); });
}

void TFAccCode::openGroups()
{
    TryDatabase(objectName(), kMsgDbError, [&] {
        MsGroups.SetConnection(&company());
        MsGroups.SetSQL(QStringLiteral(
            "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name FROM dbo.Accounting_Code "
            "WHERE P_Code = '0' AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY A_ID"));
        MsGroups.Close();
        BindParams(MsGroups, {{"ViAcc", Session().VisAcc}});
        MsGroups.Open();
    });
    // Reached after a failed read as well as for a user without visible groups.
    if (!MsGroups.Active() || MsGroups.IsEmpty())
        return;  // no group to see: the window stays empty
    for (int n = 1; n <= 9; ++n) {
        // Looked up by digit, so a button belongs to a code and not to a row of the result. A
        // digit that finds no group gets an empty caption and the smallest share of the strip, a
        // stretch of 12.
        const QString name = MsGroups.Lookup(u"Acc_Code", {QString::number(n)}, u"Acc_Name").toString();
        B_Groups[size_t(n - 1)]->setText(name);
        B_Groups[size_t(n - 1)]->setToolTip(name);
        // The strip's width shared by what each name needs on two lines: a long name takes
        // the room a short one leaves.
        GroupStrip->setStretch(n - 1, std::max(1, AccGroupNeed(name, B_Groups[size_t(n - 1)]->fontMetrics())));
    }
    ChooseGroup(1);
}

void TFAccCode::ChooseGroup(int digit)
{
    if (digit < 1 || digit > 9)
        return;
    group_ = QString::number(digit);
    // Needed when the call comes from code, as in openGroups or ShowAccount. Checking a button
    // this way does not emit idClicked, so there is no second call.
    B_Groups[size_t(digit - 1)]->setChecked(true);
    // Reads even when the group is already the chosen one, so a click on it brings its general
    // accounts up to date.
    readList(Koll, group_);
}

// Reads a list for one parent and passes the result on to the balance box and the lists below. The
// parent is empty when the list above has no current row.
void TFAccCode::readList(List l, const QString& parent)
{
    db::Query& q = MsLists[l];
    // Noted before the read, so that after a failure RefreshList still knows which parent to try
    // again.
    Lists[l].parent = parent;
    TryDatabase(objectName(), kMsgDbError, [&] {
        q.SetConnection(&company());
        q.Close();
        BindParams(q, {{"P_Code", parent}, {"ViAcc", Session().VisAcc}});
        q.Open();
    });
    // Called directly as well as through the signals, so that after a failed read the balance of
    // the former row is cleared.
    currentMoved(l);
}

void TFAccCode::RefreshList(List l)
{
    // A query left closed by a failed read is opened anew for its noted parent; a list without a
    // parent is left alone.
    if (!MsLists[l].Active()) {
        if (!Lists[l].parent.isEmpty())
            readList(l, Lists[l].parent);
        return;
    }
    TryDatabase(objectName(), kMsgDbError, [&] { MsLists[l].Refresh(); });
}

// Goes down one level at a time through readList, which calls it again for the next list, and
// stops at the detail list.
void TFAccCode::currentMoved(List l)
{
    showBalance(l);
    if (l == Tafzil || !MsLists[l].Active())
        return;
    const List below = List(l + 1);
    // The test below keeps repeated notices cheap: when the code equals the parent the lower list
    // was read for and that list is open, nothing is read. Without a current row the code is
    // empty, and the lower list is read again so that it does not keep the former account's
    // children.
    const QString code = CurrentCode(l);
    // Each list follows the current row of the one above it.
    if (code != Lists[below].parent || !MsLists[below].Active())
        readList(below, code);
}

QString TFAccCode::CurrentCode(List l) const
{
    const db::Query& q = MsLists[l];
    // Trimmed, so that padding in the column cannot make the code differ from the parent noted for
    // the list below.
    return q.Active() && !q.IsEmpty() ? q.FieldByName(u"Acc_Code").AsString().trimmed() : QString();
}

void TFAccCode::showBalance(List which)
{
    TAccList& l = Lists[which];
    const db::Query& q = MsLists[which];
    if (!q.Active() || q.IsEmpty()) {
        l.balance->clear();
        l.nature->clear();
        return;
    }
    const Currency debit = q.FieldByName(u"Bedeh").AsCurrency(), credit = q.FieldByName(u"Bestan").AsCurrency();
    // The box shows the size of the difference and the label its side: debit 700 and credit 200
    // give 500 on the debit side, 200 and 700 give 500 on the credit side.
    if (debit > credit) {
        l.balance->SetValue(debit - credit);
        l.nature->setText(QStringLiteral("بد"));
    } else if (credit > debit) {
        l.balance->SetValue(credit - debit);
        l.nature->setText(QStringLiteral("بس"));
    } else {
        l.balance->SetValue(Currency(0));
        l.nature->setText(QStringLiteral("ندارد"));
    }
}

bool TFAccCode::ShowAccount(const QString& code)
{
    // The code's length tells its level; 0 means that no list holds codes of that length. Level 1
    // is the group, so levels 2, 3 and 4 are lists 0, 1 and 2.
    int level = 0;
    for (int lv = 2; lv <= 4; ++lv)
        if (code.size() == AccLevelLength(lv))
            level = lv;
    bool digit = false;
    const int group = code.left(AccLevelLength(1)).toInt(&digit);
    if (!level || !digit)
        return false;
    // Another group has to be opened first, or the general account would be looked for among the
    // wrong rows.
    if (code.left(AccLevelLength(1)) != group_)
        ChooseGroup(group);
    for (int lv = 2; lv <= level; ++lv) {
        const List l = List(lv - 2);
        // The account's own list is read again because a new account is not in it yet. For the
        // levels above Locate is enough: the move of the row makes currentMoved read the next
        // list, which must have happened before the next turn searches it.
        if (lv == level)
            RefreshList(l);
        if (!MsLists[l].Active() || !MsLists[l].Locate(u"Acc_Code", code.left(AccLevelLength(lv))))
            return false;
    }
    return true;
}

void TFAccCode::SaveListLayout(List l) { Lists[l].grid->SaveLayout(); }

void TFAccCode::FormShow()
{
    for (TAccList& l : Lists)
        l.grid->RestoreLayout();
    Lists[Koll].grid->setFocus();  // the keys act on the list that has the focus
}

void TFAccCode::newAccount(List l)
{
    // Edit and Delete test this in their guards; New has no guard, so the year's rule is kept
    // here.
    if (!changes_)
        return;
    TFAccCode_NE dlg(this);
    dlg.SelectPage(TFAccCode_NE::Page(l));
    // Set before the dialog is shown: SelectPage just marks the page, and FormKind and the parent
    // codes are read when it appears.
    dlg.FormKind = TAccFormKind::NewAccCode;
    // The parents are the current rows' (a group without general accounts preselects none).
    const QString koll = CurrentCode(Koll);
    dlg.ACCGroup = koll.left(AccLevelLength(1));
    // Parents are preset down to the level just above the new account: the group for a general
    // account, the general account too for a subsidiary one, all three for a detail account.
    if (l != Koll)
        dlg.AccKoll = koll;
    if (l == Tafzil)
        dlg.AccMoein = CurrentCode(Moein);
    // Filled on success alone. Its code need not belong to list l, because CreateAccount can move
    // from the detail page to the subsidiary page; ShowAccount finds the level from the code
    // itself.
    TFormValue made;
    if (CreateAccount(dlg, objectName(), &made))
        ShowAccount(made.SelectedAccCode);
}

TRecord TFAccCode::accountRecord(List l) const
{
    const QString code = CurrentCode(l);
    if (code.isEmpty())
        return {};
    TRecord r = TRecord::FromRow(MsLists[l]);
    // Replaces the row's value with the trimmed code, so the operations and the guards get it
    // without padding.
    r.Set(QStringLiteral("Acc_Code"), code);
    return r;
}

void TFAccCode::rereadOn(List l)
{
    // Taken before the refresh, while the row still carries the code. After a delete Locate does
    // not find it and the row stays where the refresh left it.
    const QString code = CurrentCode(l);
    RefreshList(l);
    if (!code.isEmpty() && MsLists[l].Active())
        MsLists[l].Locate(u"Acc_Code", code);
}

void RegisterChartScreens()
{
    RegisterScreen<TFSath>(QStringLiteral("TFSath"));
    RegisterScreen<TFAccCode>(QStringLiteral("TFAccCode"));
}
