/*
 * Compares accounts month by month: the settings stay in the widgets until Compute reads them,
 * binds the level and the code to MsRep and opens it, and the grid shows that query directly. The
 * month fields' names come from monthField in the SQL, the columns, the bands and the visibility
 * alike, so these four agree as long as they go through it. The month ticks don't narrow the
 * query, which reads all twelve months; they decide which columns Compute leaves visible.
 */
#include "reports/accounting/UMonthRep.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UListReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The level list: opening its drop-down and closing it are the window's. The drop-down
// closes before the item clicked is chosen: the window hears of it once the choice is made.
class LevelBox : public QComboBox {
public:
    // Both callbacks are called without a test, so neither may be empty.
    LevelBox(QWidget* parent, std::function<void()> opened, std::function<void()> closed)
        : QComboBox(parent), opened_(std::move(opened)), closed_(std::move(closed))
    {
    }
    void showPopup() override
    {
        // Called before the list appears, so the grid is already empty while the user chooses.
        opened_();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The zero timer runs closed_ when control is back in the event loop, by which time
        // currentData holds the new level. It also runs when the list closes without a new choice,
        // and so reopens the query that showPopup had closed. With the box as context, the call is
        // dropped if the box is destroyed first.
        QTimer::singleShot(0, this, [this] { closed_(); });
    }

private:
    std::function<void()> opened_, closed_;
};

// Pads the month to two digits: month 3 gives "03Deb" and "03Cre", month 12 gives "12Deb" and
// "12Cre". The result must match the column names of dbo.Acc_RepOfLevel.
QString monthField(int month, bool credit)
{
    return QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(credit ? QStringLiteral("Cre") : QStringLiteral("Deb"));
}

// The month columns' captions; the last credit's has a blank between the word and the number.
QString monthCaption(int month, bool credit)
{
    if (month == 12 && credit)
        return QStringLiteral("برج 12 بس");
    return QStringLiteral("برج%1 %2").arg(month).arg(credit ? QStringLiteral("بس") : QStringLiteral("بده"));
}

// Lists the 24 month columns, debit before credit within each month: r."01Deb", r."01Cre",
// r."02Deb" and so on. The quotes are needed because an SQL name can't otherwise start with a
// digit.
QString monthColumnsSql()
{
    QStringList cols;
    for (int m = 1; m <= 12; ++m)
        for (bool credit : {false, true})
            cols << QStringLiteral("r.\"%1\"").arg(monthField(m, credit));
    return cols.join(QStringLiteral(", "));
}

} // namespace

// Builds the window without running the query: the grid has its columns but no rows until the
// first Compute. MsRep gets its connection and SQL before the grid is tied to it.
TFMonthRep::TFMonthRep(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FMonthRep"));
    setWindowTitle(QStringLiteral("مقايسه ماهيانه حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    // The settings, read at each computation.
    auto* levelBox = new QGroupBox(QStringLiteral("سطح حساب"), this);
    CbLevel = ui::Named(new LevelBox(levelBox, [this] { MsRep.Close(); }, [this] { Compute(); }), "CbLevel");
    // The item's data is the level sent to the server, so the captions and their order can change
    // without touching Level.
    CbLevel->addItem(QStringLiteral("کل"), 2);
    CbLevel->addItem(QStringLiteral("معين"), 3);
    CbLevel->addItem(QStringLiteral("تفضيل"), 4);
    CbLevel->setCurrentIndex(0);
    (new QVBoxLayout(levelBox))->addWidget(CbLevel);

    auto* accBox = new QGroupBox(QStringLiteral("   انتخاب حساب   "), this);
    RbAll = ui::Named(new QRadioButton(QStringLiteral("همه حسابها"), accBox), "RbAll");
    RbOne = ui::Named(new QRadioButton(QStringLiteral("يک حساب خاص"), accBox), "RbOne");
    auto* accGroup = new QButtonGroup(accBox);
    accGroup->addButton(RbAll);
    accGroup->addButton(RbOne);
    // Typing in EdCode doesn't move the choice to RbOne; while RbAll is checked the typed code is
    // ignored.
    RbAll->setChecked(true);
    EdCode = ui::Named(new QLineEdit(accBox), "EdCode");
    auto* accLayout = new QGridLayout(accBox);
    accLayout->addWidget(RbAll, 0, 0);
    accLayout->addWidget(RbOne, 0, 1);
    accLayout->addWidget(new QLabel(QStringLiteral("شماره حساب :"), accBox), 1, 0);
    accLayout->addWidget(EdCode, 1, 1);

    auto* monthBox = new QGroupBox(QStringLiteral("   انتخاب ماه   "), this);
    auto* monthLayout = new QGridLayout(monthBox);
    const char* const months[] = {"فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور",
                                  "مهر", "آبان", "آذر", "دي", "بهمن", "اسفند"};
    // Two rows of six: index 7, the eighth month, lands in row 1, column 1 and is named CbMonth8.
    // CbMonths must stay in calendar order, because Compute finds month m at index m - 1. The
    // boxes start unticked, and a tick takes effect at the next Compute.
    for (int m = 0; m < 12; ++m) {
        auto* b = new QCheckBox(QString::fromUtf8(months[m]), monthBox);
        b->setObjectName(QStringLiteral("CbMonth%1").arg(m + 1));
        monthLayout->addWidget(b, m / 6, m % 6);
        CbMonths << b;
    }

    auto* showBox = new QGroupBox(QStringLiteral(" طريقه نمايش "), this);
    CbName = ui::Named(new QCheckBox(QStringLiteral("نــــــام حساب"), showBox), "CbName");
    CbName->setChecked(true);
    (new QVBoxLayout(showBox))->addWidget(CbName);

    MsRep.SetConnection(&FDM1->MSConnection1);
    // The chosen level's accounts alone (dbo.Acc_Rep, every level, is the same rows).
    MsRep.SetSQL(QStringLiteral("SELECT r.Acc_Code, r.AccName, %1 "
                                "FROM dbo.Acc_RepOfLevel(CAST(:Lvl AS integer), CAST(:Code AS text)) r")
                     .arg(monthColumnsSql()));

    // The code at the right edge, the name, then the months in order.
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetFilterRowVisible(true);
    Grid->SetDataSet(&MsRep);
    QList<grid::GridColumn> columns{{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                                    {QStringLiteral("AccName"), QStringLiteral("نام حساب"), 220, true, true}};
    QStringList monthFields;
    for (int m = 1; m <= 12; ++m)
        for (bool credit : {false, true}) {
            // Columns and band fields are collected in the same pass, so the band holds exactly
            // the month columns that the grid has.
            columns.append({monthField(m, credit), monthCaption(m, credit), 100, true, true});
            monthFields << monthField(m, credit);
        }
    Grid->SetColumns(columns);
    Grid->SetBands({{QStringLiteral("مشخصات حساب"), {QStringLiteral("Acc_Code"), QStringLiteral("AccName")}},
                    {QStringLiteral("مقايسه ماهيانه"), monthFields}});
    // The account band stays at the right edge while the months scroll.
    Grid->SetFrozenFields({QStringLiteral("Acc_Code"), QStringLiteral("AccName")});
    Grid->SetExportName([] { return QStringLiteral("مقايسه ماهيانه حساب ها"); });
    // Given as a function, so the group's flag is read when the grid asks for it and not once at
    // construction.
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    InstallSaveLayoutMenu(this, Grid);
    // Unlike the month ticks, this one acts at once and needs no new computation.
    connect(CbName, &QCheckBox::toggled, this, [this](bool on) { Grid->SetColumnVisible(QStringLiteral("AccName"), on); });

    // No print: Ctrl+P does nothing.
    InstallListReportKeys(this, [this] { Compute(); }, [] {});
    B_Compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Compute");
    B_Export = NewExportButton(this, "B_Export", [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); });
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    for (QPushButton* p : {B_Compute, B_Back})
        p->setAutoDefault(false);
    connect(B_Compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(levelBox);
    top->addWidget(accBox);
    top->addWidget(monthBox, 1);
    top->addWidget(showBox);
    root->addLayout(top);
    root->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Compute);
    buttons->addWidget(B_Export);
    buttons->addStretch(1);
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    resize(1000, 600);
}

// Restores the saved layout after the constructor has set the columns it applies to. A later
// Compute sets the month columns' visibility again from the ticks.
void TFMonthRep::FormShow() { Grid->RestoreLayout(); }

int TFMonthRep::Level() const { return CbLevel->currentData().toInt(); }

void TFMonthRep::Compute()
{
    // One account: the code as typed, when the box holds more than blanks.
    const QString code = RbOne->isChecked() && !EdCode->text().trimmed().isEmpty() ? EdCode->text() : QString();
    // The query is closed before its parameters change and reopened with the new ones. An empty
    // code clears the parameter instead of sending an empty text; RbOne with nothing but blanks in
    // the box therefore asks for the same rows as RbAll.
    TryDatabase(objectName(), kMsgDbError, [&] {
        MsRep.Close();
        MsRep.ParamByName(u"Lvl").SetAsInteger(Level());
        if (code.isEmpty())
            MsRep.ParamByName(u"Code").Clear();
        else
            MsRep.ParamByName(u"Code").SetAsString(code);
        MsRep.Open();
    });
    Grid->SyncSelection();
    // Outside the database block, so the columns follow the ticks even when the query failed. With
    // the third month alone ticked, "03Deb" and "03Cre" stay and the other 22 are hidden.
    for (int m = 1; m <= 12; ++m)
        for (bool credit : {false, true})
            Grid->SetColumnVisible(monthField(m, credit), CbMonths[m - 1]->isChecked());
}

void RegisterMonthRepScreen() { RegisterScreen<TFMonthRep>(QStringLiteral("TFMonthRep")); }
