/*
 * Lets the user pick one account from a modal list and hands its code, name, level and child flag
 * back to the caller. SearchAccountCode drives it: it sets the search type and prefix, runs the
 * query through OpenList, shows the dialog and reads the current row after an mrOk. The query
 * fixes which accounts can appear; typing in the two boxes only filters the fetched rows through
 * pattern_ and filterField_.
 */
#include "ledger/USearchCode.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "ledger/UFindCode.h"
#include "ledger/UKeys.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The accounts of one level (:Level, 0 every level) whose first :Width characters are
// :Prefix (0: any), that the user's list lets through.
const char* const kCodesSql = R"(
SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, a.Acc_Level, a.Has_Child, a.P_Code, btrim(p.Acc_Name) AS P_Name
FROM dbo.Accounting_Code a
LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code
WHERE dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code)
  AND (CAST(:Level AS integer) = 0 OR a.Acc_Level = CAST(:Level AS integer))
  AND (CAST(:Width AS integer) = 0 OR left(a.Acc_Code, CAST(:Width AS integer)) = CAST(:Prefix AS text))
ORDER BY a.Acc_Code)";

struct LevelRule {
    int level, width;
};

// Pairs the wanted level with the number of leading characters the query compares with the prefix.
// The prefix must have exactly that length: SMoein gives {3, 4}, so "1203" lists level 3 code
// 12030005, while "12" lists nothing because left(code, 4) is "1203". For SGoroh and AllCode the
// width is 0 and the prefix does not narrow the list.
LevelRule ruleOf(TSearchType t)
{
    switch (t) {
    case TSearchType::SGoroh: return {1, 0};
    case TSearchType::SKoll: return {2, 1};
    case TSearchType::SMoein: return {3, 4};
    case TSearchType::STafzil: return {4, 8};
    case TSearchType::AllCode: break;
    }
    return {0, 0};
}

} // namespace

TFSearchCode::TFSearchCode(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSearchCode"));
    setWindowTitle(QStringLiteral("جستجو"));
    setLayoutDirection(Qt::RightToLeft);
    MsCodes.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsCodes.SetSQL(QString::fromUtf8(kCodesSql));
    // Reads pattern_ and filterField_ at each call, so filterBy changes the test without replacing
    // this function.
    MsCodes.OnFilterRecord = [this](db::DataSet& ds) {
        return pattern_.isEmpty() || MatchesSearchPattern(ds.FieldByName(filterField_).AsString(), pattern_);
    };

    E_Code = new QLineEdit(this);
    E_Code->setObjectName(QStringLiteral("E_Code"));
    E_Code->setLayoutDirection(Qt::LeftToRight);
    E_Name = new QLineEdit(this);
    E_Name->setObjectName(QStringLiteral("E_Name"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("جستجو در کد :")));
    boxes->addWidget(E_Code, 1);
    boxes->addWidget(new QLabel(QStringLiteral("جستجو در نام :")));
    boxes->addWidget(E_Name, 2);

    Grid = new grid::GridView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 230, true, true},
                      {QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 190, true, true}});
    Grid->SetDataSet(&MsCodes);
    Grid->setSortingEnabled(false);
    Grid->horizontalHeader()->setStretchLastSection(true);

    B_Ok = new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Back = new QPushButton(QStringLiteral("بازگشت  Esc"), this);
    B_Back->setObjectName(QStringLiteral("B_Back"));
    ui::SetButtonResult(*B_Ok, mrOk);
    ui::SetButtonResult(*B_Back, mrCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Ok);
    buttons->addStretch();
    buttons->addWidget(B_Back);

    auto* root = new QVBoxLayout(this);
    root->addLayout(boxes);
    root->addWidget(Grid, 1);
    root->addLayout(buttons);
    resize(600, 420);

    // Keeps Enter from pressing a button, since eventFilter uses it to move to the grid and then
    // to accept the row.
    for (QPushButton* b : {B_Ok, B_Back}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(B_Ok, &QPushButton::clicked, this, &TFSearchCode::Confirm);
    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // textEdited fires for the user's typing but not for setText or clear, so the prefix that
    // FormShow puts in the box does not start a filter.
    connect(E_Code, &QLineEdit::textEdited, this, [this] { filterBy(E_Code); });
    connect(E_Name, &QLineEdit::textEdited, this, [this] { filterBy(E_Name); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (MsCodes.Active() && !MsCodes.IsEmpty())
            done(mrOk);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{E_Code, E_Name, Grid})
        w->installEventFilter(this);
    ApplyDefaultGridStyle(this);
}

TFSearchCode::~TFSearchCode() = default;

int TFSearchCode::ShowModal() { return ui::ExecModal(*this); }

// SearchType and SearchFilter must be set before this call, as their values are bound here;
// changing them later has no effect on an open list.
void TFSearchCode::OpenList()
{
    const LevelRule rule = ruleOf(SearchType);
    MsCodes.Close();
    BindParams(MsCodes,
               {{"ViAcc", Session().VisAcc}, {"Level", qint64(rule.level)}, {"Width", qint64(rule.width)}, {"Prefix", SearchFilter}});
    MsCodes.Open();
}

TSearchCodeResult TFSearchCode::Current() const
{
    auto& ds = const_cast<db::Query&>(MsCodes);
    if (!ds.Active() || ds.IsEmpty())
        return {};
    return {ds.FieldByName(u"Acc_Code").AsString().trimmed(), ds.FieldByName(u"Acc_Name").AsString().trimmed(),
            int(ds.FieldByName(u"Acc_Level").AsInteger()), ds.FieldByName(u"Has_Child").AsBoolean()};
}

// The list is usually open already, because SearchAccountCode loads it first to catch a database
// error before the window appears.
void TFSearchCode::FormShow()
{
    if (!MsCodes.Active())
        OpenList();
    E_Code->setText(SearchFilter);
    E_Code->end(false);
    E_Name->setFocus();
}

// The box edited last decides both field and pattern; the text in the other box is not combined
// with it. A '*' goes on both sides of the converted text, while blank text leaves the filter off
// and brings back the full list.
void TFSearchCode::filterBy(QLineEdit* box)
{
    const QString text = box->text();
    filterField_ = box == E_Code ? QStringLiteral("Acc_Code") : QStringLiteral("Acc_Name");
    pattern_ = text.trimmed().isEmpty() ? QString() : u'*' + MakeSearchPattern(text) + u'*';
    // Switched off and on again so that a changed pattern is applied to the rows even when a
    // filter was already active.
    MsCodes.SetFiltered(false);
    MsCodes.SetFiltered(!pattern_.isEmpty());
}

// An empty list gives a message and keeps the dialog open, unlike Enter or a double click in the
// grid, which then do nothing.
void TFSearchCode::Confirm()
{
    if (!MsCodes.Active() || MsCodes.IsEmpty()) {
        ShowMsg(kMsgLevelHasNoAccount);
        return;
    }
    done(mrOk);
}

void TFSearchCode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFSearchCode::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    if (o == Grid) {
        if (IsEnterPress(e)) {
            if (MsCodes.Active() && !MsCodes.IsEmpty())
                done(mrOk);
            // Enter is consumed even when the list is empty, so it goes no further than the grid.
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    // The cast holds because the constructor installs this filter on the grid and the two line
    // edits alone, and the grid has returned above.
    auto* box = static_cast<QLineEdit*>(o);
    if (IsEnterPress(e) || (box == E_Code && IsKeyPress(e, Qt::Key_Down))) {
        Grid->setFocus();
        return true;
    }
    if (box == E_Code && IsKeyPress(e, Qt::Key_Up)) {
        E_Name->setFocus();
        return true;
    }
    if (box == E_Name && IsKeyPress(e, Qt::Key_Down)) {
        E_Code->setFocus();
        return true;
    }
    if (IsKeyPress(e, Qt::Key_Delete)) {
        // Delete empties the whole box instead of removing one character; filterBy is called by
        // hand because clear does not emit textEdited.
        box->clear();
        filterBy(box);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Returns nullopt both when the list cannot be opened and when the user cancels, so a caller
// cannot tell the two apart.
std::optional<TSearchCodeResult> SearchAccountCode(QWidget* owner, TSearchType type, const QString& filter,
                                                   QWidget* below)
{
    TFSearchCode f(owner);
    f.SearchType = type;
    f.SearchFilter = filter;
    if (!TryDatabase(f.objectName(), kMsgDbError, [&] { f.OpenList(); }))
        return std::nullopt;
    PlaceDialogBelow(f, below);
    if (f.ShowModal() != mrOk)
        return std::nullopt;
    return f.Current();
}
