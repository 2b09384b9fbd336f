/*
 * Runs a modal picker that returns one postable account, chosen from a tree of the chart or from a
 * flat, filterable list. Both pages read through their own query; FormShow, modeChanged and
 * FindAccountCode decide when each is opened, and the tree's condition has to be set before that.
 * Keys pass through one event filter, which steers focus from the search boxes to the lists and
 * starts the search or the choice. Enter or a double click ends in choose, which stores the code,
 * name and description and closes with mrOk. FindAccountCode wraps the whole sequence for callers
 * and gives nothing back on cancel or on a database failure.
 */
#include "ledger/UFindCode.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountRules.h"
#include "ledger/UChart.h"
#include "ledger/UKeys.h"
#include "ledger/USearchCode.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The tree: the chart without the goods' own trade accounts (the children of the invoice
// headings, entity 101), only what the user's list lets through, and the caller's
// condition, every part of it bound (an empty part restricts nothing).
const char* const kTreeSql = R"(
SELECT a.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, a.Acc_Level, a.Has_Child, a.P_Code, a.Desc_In_Sanad,
       CASE WHEN a.Acc_Level >= 3 AND NOT a.Has_Child THEN '1' ELSE '0' END AS true_code
FROM dbo.Accounting_Code a
WHERE NOT EXISTS (SELECT 1 FROM dbo.Jary j WHERE j.E_Code = 101 AND j.J_Code = a.P_Code)
  AND dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code)
  AND (CAST(:ParentGroups AS text) = '' OR left(a.P_Code, 1) = ANY (string_to_array(CAST(:ParentGroups AS text), ',')))
  AND (CAST(:ParentCode AS text) = '' OR a.P_Code = CAST(:ParentCode AS text))
  AND (CAST(:ParentPrefix AS text) = ''
       OR left(a.P_Code, length(CAST(:ParentPrefix AS text))) = CAST(:ParentPrefix AS text))
ORDER BY a.Acc_Code)";

// The flat list: the postable accounts the user may see, without what lies under the
// purchase and sale headings: their parents for perpetual inventory, their groups for
// periodic (:Periodic).
const QString kFlatSql = QStringLiteral("WITH ") + QString::fromUtf8(kTradePrefixes) + QStringLiteral(R"(
SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, a.Acc_Level, a.Desc_In_Sanad, a.Has_Child, a.P_Code,
       btrim(p.Acc_Name) AS P_Name
FROM dbo.Accounting_Code a
LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code
CROSS JOIN t
WHERE a.Acc_Level >= 3 AND NOT a.Has_Child
  AND )") + QString::fromUtf8(kAccountRules) + QStringLiteral(R"(
ORDER BY a.Acc_Code)");

// The state pictures of the tree's rows: a postable account, a heading.
QPixmap statePicture(bool postable)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(postable ? QColor(0x2e, 0x8b, 0x57) : QColor(0xb0, 0xb0, 0xb0));
    if (postable)
        g.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    else
        g.drawRect(QRectF(2.5, 2.5, 7, 7));
    return p;
}

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The label starts without a parent; adding it to the path box's grid in the constructor gives it
// one, and with it an owner.
QLabel* pathName(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(200);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

// Lines the dialog's right edge up with the field's right edge and drops it just under the field.
// If it would pass the bottom of the screen it goes above the field instead, and the result is
// then held inside the available area. For a dialog 600 by 500 and a field whose bottom right
// corner is at (900, 700), the left edge becomes 300; with the area ending at 1040, 700 + 500 is
// too low, so the top becomes the field's top minus 500. Without a field the dialog is not moved.
void PlaceDialogBelow(QDialog& dialog, QWidget* field)
{
    if (!field)
        return;
    // The size has to be settled first, because the alignment and the flip are both computed from
    // the width and height.
    dialog.adjustSize();
    // A field without a screen gives a null rectangle, which is not valid, so the limits below are
    // skipped.
    const QRect area = field->screen() ? field->screen()->availableGeometry() : QRect();
    QPoint at = field->mapToGlobal(QPoint(field->width(), field->height()));   // its right edge
    at.rx() -= dialog.width();
    if (area.isValid()) {
        at.setX(qBound(area.left(), at.x(), area.right() - dialog.width()));
        if (at.y() + dialog.height() > area.bottom())
            at.setY(field->mapToGlobal(QPoint(0, 0)).y() - dialog.height());
        at.setY(qBound(area.top(), at.y(), area.bottom() - dialog.height()));
    }
    dialog.move(at);
}

// Builds both pages and wires the signals but opens neither query, so the caller can still set the
// condition, the page and the typed text before anything is read.
TFFindCode::TFFindCode(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FFindCode"));
    setWindowTitle(QStringLiteral("انتخاب کد"));
    setLayoutDirection(Qt::RightToLeft);
    db::Connection* co = FDM1 ? &FDM1->MSConnection1 : nullptr;
    MsTree.SetConnection(co);
    MsTree.SetSQL(QString::fromUtf8(kTreeSql));
    MsFlat.SetConnection(co);
    MsFlat.SetSQL(kFlatSql);

    Rb_Tree = new QRadioButton(QStringLiteral("انتخاب بصورت درختي Ctrl+T"), this);
    Rb_Tree->setObjectName(QStringLiteral("Rb_Tree"));
    Rb_Flat = new QRadioButton(QStringLiteral("انتخاب از تمام کدهاي حسابداري Ctrl+A"), this);
    Rb_Flat->setObjectName(QStringLiteral("Rb_Flat"));
    // Checked before the toggled signals are connected, so modeChanged does not run here; the
    // stack is put on FlatPage by hand further down to match.
    Rb_Flat->setChecked(true);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Rb_Tree);
    modes->addWidget(Rb_Flat);
    modes->addStretch();

    // The tree page.
    TreePage = new QWidget;
    TreePage->setObjectName(QStringLiteral("TreePage"));
    Tree = new grid::TreeGridView(TreePage);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->SetTreeFields(QStringLiteral("Acc_Code"), QStringLiteral("P_Code"));
    Tree->SetColumns({{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 390, true, true},
                      {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 130, true, true}});
    Tree->SetDataSet(&MsTree);
    Tree->setSortingEnabled(false);
    Tree->header()->setStretchLastSection(true);
    const QPixmap postable = statePicture(true), heading = statePicture(false);
    // Puts a picture beside the name column only. The pixmaps are captured by value because the
    // lambda is kept by the tree after the constructor's locals are gone. true_code is '1' in
    // kTreeSql for an account of level 3 or deeper without children, the same test ChooseTreeRow
    // uses.
    Tree->SetCellDecoration([postable, heading](const db::DataSet& ds, int row, const db::Field& f) -> QVariant {
        if (f.FieldName().compare(u"Acc_Name", Qt::CaseInsensitive) != 0)
            return {};
        return ds.ViewValue(row, ds.FieldByName(u"true_code").Index()).toString() == u"1" ? postable : heading;
    });
    auto* path = new QGroupBox(QStringLiteral("درختواره ی حساب :"), TreePage);
    path->setObjectName(QStringLiteral("GB_Path"));
    auto* pl = new QGridLayout(path);
    L_Groh = pathName("L_Groh");
    L_Koll = pathName("L_Koll");
    L_Moein = pathName("L_Moein");
    L_Tafzil = pathName("L_Tafzil");
    const std::pair<const char*, QLabel*> levels[] = {{"گ", L_Groh}, {"ک", L_Koll}, {"م", L_Moein}, {"ت", L_Tafzil}};
    // Lays the four levels out two to a row, each as a caption and a name: i = 0 takes row 0,
    // columns 0 and 1; i = 1 row 0, columns 2 and 3; i = 2 starts row 1. Only the name columns
    // stretch.
    for (int i = 0; i < 4; ++i) {
        pl->addWidget(new QLabel(QString::fromUtf8(levels[i].first)), i / 2, (i % 2) * 2);
        pl->addWidget(levels[i].second, i / 2, (i % 2) * 2 + 1);
        pl->setColumnStretch((i % 2) * 2 + 1, 1);
    }
    E_TreeCode = box(TreePage, "E_TreeCode");
    E_TreeName = box(TreePage, "E_TreeName");
    B_F6 = new QPushButton(QStringLiteral("F6"), TreePage);
    B_F6->setObjectName(QStringLiteral("B_F6"));
    B_F6->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
    auto* searches = new QHBoxLayout;
    searches->addWidget(new QLabel(QStringLiteral("جستجو در کد :")));
    searches->addWidget(E_TreeCode, 1);
    searches->addWidget(new QLabel(QStringLiteral("جستجو در نام :")));
    searches->addWidget(E_TreeName, 2);
    searches->addWidget(B_F6);
    auto* tl = new QVBoxLayout(TreePage);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(path);
    tl->addLayout(searches);
    tl->addWidget(Tree, 1);

    // The flat page.
    FlatPage = new QWidget;
    FlatPage->setObjectName(QStringLiteral("FlatPage"));
    Grid = new grid::GridView(FlatPage);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColumns({{QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 190, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 230, true, true},
                      {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true}});
    Grid->SetDataSet(&MsFlat);
    Grid->setSortingEnabled(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    E_FlatName = box(FlatPage, "E_FlatName");
    E_FlatCode = box(FlatPage, "E_FlatCode");
    E_FlatCode->setLayoutDirection(Qt::LeftToRight);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("نام حساب (F6):")));
    filters->addWidget(E_FlatName, 2);
    filters->addWidget(new QLabel(QStringLiteral("کد حساب :")));
    filters->addWidget(E_FlatCode, 1);
    auto* fl = new QVBoxLayout(FlatPage);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addLayout(filters);
    fl->addWidget(Grid, 1);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addWidget(TreePage);
    Pages->addWidget(FlatPage);
    Pages->setCurrentWidget(FlatPage);

    B_Back = new QPushButton(QStringLiteral("بازگشت  Esc"), this);
    B_Back->setObjectName(QStringLiteral("B_Back"));
    ui::SetButtonResult(*B_Back, mrCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Back);

    auto* root = new QVBoxLayout(this);
    root->addLayout(modes);
    root->addWidget(Pages, 1);
    root->addLayout(buttons);
    resize(620, 560);

    // A QDialog presses its default button on Enter, which would take the key from the search
    // boxes and lists. The loop has to run after the pages are in the stack, since B_F6 is found
    // only once TreePage is a descendant of the dialog.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(B_F6, &QPushButton::clicked, this, &TFFindCode::FindNext);
    // One switch toggles both radio buttons, one off and one on; reacting only to the one turned
    // on runs modeChanged once.
    connect(Rb_Tree, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            modeChanged();
    });
    connect(Rb_Flat, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            modeChanged();
    });
    // Changed text makes the next F6 search start from the first row again instead of after the
    // current one.
    connect(E_TreeName, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(E_FlatName, &QLineEdit::textChanged, this, &TFFindCode::ApplyFlatFilters);
    connect(E_FlatCode, &QLineEdit::textChanged, this, &TFFindCode::ApplyFlatFilters);
    connect(Tree, &QAbstractItemView::doubleClicked, this, &TFFindCode::ChooseTreeRow);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFFindCode::ChooseFlatRow);
    // The path labels follow the current row, and also a reset of the data, which can leave no row
    // at all.
    connect(&MsTree, &db::DataSet::CurrentChanged, this, [this](int) { showPath(); });
    connect(&MsTree, &db::DataSet::Reset, this, [this] { showPath(); });
    // A key press goes first to the widget with the focus, so the filter is installed on each
    // widget here that can hold it.
    for (QWidget* w : std::initializer_list<QWidget*>{E_TreeCode, E_TreeName, Tree, E_FlatName, E_FlatCode, Grid,
                                                      Rb_Tree, Rb_Flat, B_F6, B_Back})
        w->installEventFilter(this);
    ApplyDefaultGridStyle(this);
}

TFFindCode::~TFFindCode() = default;

int TFFindCode::ShowModal() { return ui::ExecModal(*this); }

// Applies to the tree only; OpenFlat does not bind it. A tree already open is read again at once,
// otherwise the condition waits for the next OpenTree.
void TFFindCode::SetCondition(const TAccountCondition& condition)
{
    condition_ = condition;
    if (MsTree.Active())
        OpenTree();
}

// Closes first so that the query runs again with the present parameters. Parts left empty are
// bound as empty text, which kTreeSql takes as no restriction. Parent groups 1 and 2 are bound as
// "1,2" and keep accounts whose parent code begins with either digit; a group has to be a single
// character, because only the first one of P_Code is compared.
void TFFindCode::OpenTree()
{
    MsTree.Close();
    BindParams(MsTree, {{"ViAcc", Session().VisAcc},
                        {"ParentGroups", condition_.parentGroups.join(u',')},
                        {"ParentCode", condition_.parentCode},
                        {"ParentPrefix", condition_.parentPrefix}});
    MsTree.Open();
    MsTree.First();
}

// Reads the list anew on each call, then puts the filter back from the boxes, so text entered
// before the list was open takes effect too.
void TFFindCode::OpenFlat()
{
    MsFlat.Close();
    BindAccountRules(MsFlat);
    MsFlat.Open();
    ApplyFlatFilters();
    MsFlat.First();
}

// The page is also set directly because setChecked sends no signal when the button is already
// checked. Before the dialog has been shown this only selects the page; afterwards a real change
// also loads data through modeChanged.
void TFFindCode::ShowPage(TFindCodePage page)
{
    (page == TFindCodePage::Tree ? Rb_Tree : Rb_Flat)->setChecked(true);
    Pages->setCurrentWidget(page == TFindCodePage::Tree ? TreePage : FlatPage);
}

TFindCodePage TFFindCode::CurrentPage() const
{
    return Pages->currentWidget() == TreePage ? TFindCodePage::Tree : TFindCodePage::Flat;
}

void TFFindCode::SetModeChoiceVisible(bool on)
{
    Rb_Tree->setVisible(on);
    Rb_Flat->setVisible(on);
}

// Loads the page in front: the tree only if it is not open yet, since FindAccountCode may have
// opened it, the flat list every time. The starting focus is set only when FindType is "FindCode".
void TFFindCode::FormShow()
{
    if (!MsTree.Active() && CurrentPage() == TFindCodePage::Tree)
        OpenTree();
    if (CurrentPage() == TFindCodePage::Flat)
        OpenFlat();
    const bool byCode = FindType == u"FindCode";
    E_TreeCode->setLayoutDirection(byCode ? Qt::LeftToRight : Qt::RightToLeft);
    if (!byCode)
        return;
    if (CurrentPage() == TFindCodePage::Tree) {
        E_TreeName->setFocus();
    } else if (!E_FlatName->text().isEmpty()) {
        E_FlatName->setFocus();
        E_FlatName->end(false);
    } else if (!E_FlatCode->text().isEmpty()) {
        E_FlatCode->setFocus();
        E_FlatCode->end(false);
    } else {
        E_FlatName->setFocus();
    }
}

// Before the first show only the page changes, and loading is left to FormShow or FindAccountCode.
// Later, the tree is kept once open, while the flat list is read again at each switch to it.
void TFFindCode::modeChanged()
{
    if (Rb_Tree->isChecked()) {
        Pages->setCurrentWidget(TreePage);
        if (WasShown()) {
            if (!MsTree.Active())
                OpenTree();
            E_TreeName->setFocus();
        }
    } else {
        Pages->setCurrentWidget(FlatPage);
        if (WasShown()) {
            OpenFlat();
            E_FlatName->setFocus();
        }
    }
}

// Cuts the current code into its four level prefixes and shows the name of each. If the level
// lengths were 1, 2, 4 and 6, the code 1101 would give 1, 11, 1101 and an empty fourth label. No
// current row, or a level longer than the code, leaves the label empty.
void TFFindCode::showPath()
{
    QLabel* names[] = {L_Groh, L_Koll, L_Moein, L_Tafzil};
    const QString code =
        MsTree.Active() && !MsTree.IsEmpty() ? MsTree.FieldByName(u"Acc_Code").AsString().trimmed() : QString();
    QStringList prefixes;
    for (int level = 1; level <= 4; ++level) {
        const int len = AccLevelLength(level);
        prefixes << (len > 0 && len <= code.size() ? code.left(len) : QString());
    }
    // Names already found are kept by prefix, so equal prefixes are looked up once. A null name is
    // not stored, and value() then returns empty text for its label.
    QHash<QString, QString> found;
    if (!code.isEmpty() && MsTree.GetConnection()) {
        for (const QString& prefix : prefixes)
            if (!prefix.isEmpty() && !found.contains(prefix)) {
                const QVariant name = FunctionValue(*MsTree.GetConnection(), QStringLiteral("AccountName"), {{"Acc_Code", prefix}});
                if (!name.isNull())
                    found.insert(prefix, name.toString());
            }
    }
    for (int i = 0; i < 4; ++i)
        names[i]->setText(prefixes[i].isEmpty() ? QString() : found.value(prefixes[i]));
}

// Searches the names in the order the tree shows its rows, from the top for a new search and
// otherwise from the row after the current one. Both sides are folded with FarsiFold so that they
// compare in the same form. An empty search text is contained in every name, so it just steps to
// the next row.
void TFFindCode::FindNext()
{
    if (!MsTree.Active() || MsTree.IsEmpty()) {
        ShowMsg(kMsgNothingToSearch);
        return;
    }
    const QString wanted = db::FarsiFold(E_TreeName->text().trimmed());
    const QList<int> order = Tree->Model()->ViewRowsInOrder();
    const int name = MsTree.FieldByName(u"Acc_Name").Index();
    // With the current row at position 4 the search starts at 5. If the row is not in the order,
    // indexOf gives -1 and the search starts at 0.
    const int from = NewSearch ? 0 : int(order.indexOf(MsTree.CurrentViewRow())) + 1;
    for (int i = from; i < order.size(); ++i) {
        if (db::FarsiFold(MsTree.ViewValue(order[i], name).toString()).contains(wanted, Qt::CaseInsensitive)) {
            MsTree.MoveToViewRow(order[i]);
            Tree->setFocus();
            NewSearch = false;
            return;
        }
    }
    // Remembered before NewSearch is set again, because the message depends on it: nothing found
    // from the top means no such item, while nothing found after a hit means no further one. The
    // next F6 then starts from the top.
    const bool fromTop = NewSearch;
    NewSearch = true;
    E_TreeName->setFocus();
    E_TreeName->selectAll();
    ShowMsg(fromTop ? kMsgItemNotFound : kMsgNoFurtherItem);
}

// Copies the result out of the current row before done ends the modal loop. Code and name are
// trimmed; the description is kept as stored.
void TFFindCode::choose(db::DataSet& ds)
{
    AccCode = ds.FieldByName(u"Acc_Code").AsString().trimmed();
    AccName = ds.FieldByName(u"Acc_Name").AsString().trimmed();
    AccDesc = ds.FieldByName(u"Desc_In_Sanad").AsString();
    done(mrOk);
}

// On a heading, Enter or a double click does nothing, because only rows marked '1' can be chosen.
void TFFindCode::ChooseTreeRow()
{
    if (MsTree.Active() && !MsTree.IsEmpty() && MsTree.FieldByName(u"true_code").AsString() == u"1")
        choose(MsTree);
}

// Needs no test for headings, since kFlatSql returns only accounts of level 3 or deeper without
// children.
void TFFindCode::ChooseFlatRow()
{
    if (MsFlat.Active() && !MsFlat.IsEmpty())
        choose(MsFlat);
}

// Combines the two boxes, so a row has to satisfy both. Each expression gets its own brackets to
// keep its operators apart from the joining AND; an empty expression is left out, and with both
// empty the filter is switched off.
void TFFindCode::ApplyFlatFilters()
{
    QStringList parts;
    for (const QString& p : {SearchFilterExpression(E_FlatName->text(), QStringLiteral("Acc_Name")),
                             SearchFilterExpression(E_FlatCode->text(), QStringLiteral("Acc_Code"))})
        if (!p.isEmpty())
            parts << u'(' + p + u')';
    const QString filter = parts.join(QStringLiteral(" AND "));
    // The filter is off while its text changes and the controls are held meanwhile, so the grid is
    // not updated for the steps in between.
    MsFlat.DisableControls();
    MsFlat.SetFilterCaseInsensitive(true);
    MsFlat.SetFiltered(false);
    MsFlat.SetFilter(filter);
    MsFlat.SetFiltered(!filter.isEmpty());
    MsFlat.EnableControls();
}

// Catches Escape when the focus is on a widget that does not have the event filter.
void TFFindCode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Handles the keys of both pages before the focused widget sees them. Returning true consumes a
// key; what no branch takes goes on to the widget as usual.
bool TFFindCode::eventFilter(QObject* o, QEvent* e)
{
    // The incremental search waits for the release because the box's text already contains the
    // typed character by then. Returning false lets the box have the event as well.
    if (e->type() == QEvent::KeyRelease && o == E_TreeCode && FindType == u"FindCode") {
        Tree->SearchText(QStringLiteral("Acc_Code"), E_TreeCode->text().trimmed());
        return false;
    }
    if (e->type() == QEvent::KeyRelease && o == E_TreeName) {
        Tree->SearchText(QStringLiteral("Acc_Name"), E_TreeName->text().trimmed());
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The mode choice, wherever the focus is (a box's own Ctrl+A is select-all).
    if ((k->modifiers() & Qt::ControlModifier) && Rb_Tree->isVisibleTo(this)
        && (k->key() == Qt::Key_T || k->key() == Qt::Key_A)) {
        (k->key() == Qt::Key_T ? Rb_Tree : Rb_Flat)->setChecked(true);
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    // The page decides what F6 means: the next match in the tree, or a jump to the name box of the
    // flat list.
    const bool onTree = CurrentPage() == TFindCodePage::Tree;
    if (k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
        if (onTree)
            FindNext();
        else
            E_FlatName->setFocus();
        return true;
    }
    if (o == Tree) {
        if (IsEnterPress(e)) {
            ChooseTreeRow();
            return true;
        }
    } else if (o == E_TreeCode || o == E_TreeName) {
        if (IsEnterPress(e)) {
            Tree->setFocus();
            return true;
        }
        if (o == E_TreeName && IsKeyPress(e, Qt::Key_Down)) {
            E_TreeCode->setFocus();
            return true;
        }
    } else if (o == Grid) {
        if (IsEnterPress(e)) {
            ChooseFlatRow();
            return true;
        }
    } else if (o == E_FlatName || o == E_FlatCode) {
        // Delete empties the whole box, not just one character. Down leads from the name to the
        // code and from the code to the grid, Up leads back from the code to the name, and Enter
        // goes from either box straight to the grid.
        auto* edit = static_cast<QLineEdit*>(o);
        if (IsKeyPress(e, Qt::Key_Delete)) {
            edit->clear();
            return true;
        }
        if (o == E_FlatName && IsKeyPress(e, Qt::Key_Down)) {
            E_FlatCode->setFocus();
            return true;
        }
        if (o == E_FlatCode && IsKeyPress(e, Qt::Key_Up)) {
            E_FlatName->setFocus();
            return true;
        }
        if (IsEnterPress(e) || (o == E_FlatCode && IsKeyPress(e, Qt::Key_Down))) {
            Grid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Prepares the dialog in the order it depends on: condition and page first, then the typed text,
// then the tree's data, and only then the position and the show. Cancel and a failed load both
// return nullopt, so the caller cannot tell them apart.
std::optional<TAccountChoice> FindAccountCode(QWidget* owner, const TFindCodeOpen& open)
{
    TFFindCode f(owner);
    f.FindType = open.findType;
    f.SetCondition(open.condition);
    f.ShowPage(open.page);
    f.SetModeChoiceVisible(open.modeChoice);
    // Typed text always goes to a box of the flat page: a number such as 7500 to the code box,
    // anything else to the name box. With the tree page in front it takes effect once the user
    // switches to the list.
    if (!open.typed.trimmed().isEmpty())
        (IsNumericText(open.typed.trimmed()) ? f.E_FlatCode : f.E_FlatName)->setText(open.typed.trimmed());
    // The tree is loaded before the dialog appears, so a failure ends the call without showing it.
    // With the mode choice on it is loaded even when the flat page comes first, and switching to
    // it then needs no further opening.
    if (!TryDatabase(f.objectName(), kMsgDbError, [&] {
            if (open.page == TFindCodePage::Tree || open.modeChoice)
                f.OpenTree();
        }))
        return std::nullopt;
    PlaceDialogBelow(f, open.below);
    if (f.ShowModal() != mrOk)
        return std::nullopt;
    return f.Choice();
}

void RegisterAccountPickers()
{
    RegisterScreen<TFFindCode>(QStringLiteral("TFFindCode"));
    RegisterScreen<TFSearchCode>(QStringLiteral("TFSearchCode"));
}
