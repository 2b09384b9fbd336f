/*
 * Lets the user name a retail invoice, either by typing its number or by picking it from a
 * searched list. The check box decides which half is enabled. In list mode Compute runs the report
 * query with the dates and party entered, and the row the cursor stands on is the choice. Validate
 * copies that row's number into Edit1, so ChooseRetailInvoice reads its answer from one place in
 * both modes.
 */
#include "ravudu/USearchFactor.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ravudu {

namespace {

// Compared with the kind column the procedure returns, so it must match the database's text
// exactly; a changed letter would leave the list empty.
const QString kRetail = QStringLiteral("ف.خرده");
const QString kSums = QStringLiteral("###,###,###,###,###,###.ريال");
// Stands for "no date": month and day 00 name no real day. The boxes start with it and
// SB_FilterClick puts it back.
const QString kNoDate = QStringLiteral("1300/00/00");
const QString kMsgNoParties =
    QStringLiteral("لطفا") + u'"' + QStringLiteral(" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");

// A typed Solar date as the procedure's bound, or NULL (its default) when it is none.
QVariant bound(const ui::SolarDateEdit* box, bool endOfDay)
{
    const QDate d = box->IsValid() ? FarsiStrToDate(box->text()) : QDate();
    if (!d.isValid())
        return QVariant();
    // The upper bound reaches the last second of its day, so the same date in both boxes covers
    // that whole day, from 00:00:00 to 23:59:59, and not just its midnight.
    return endOfDay ? QDateTime(d, QTime(23, 59, 59)) : QDateTime(d, QTime(0, 0));
}

}  // namespace

TFSearchFactor::TFSearchFactor(QWidget* owner) : TEditDialog(owner), MSRep(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FSearchRetailFactor"));
    setWindowTitle(QStringLiteral("انتخاب فاکتور"));
    cxCheckBox1 = ui::Named(new QCheckBox(QStringLiteral("جستجوی شماره توالی"), this), "cxCheckBox1");
    cxCheckBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AddRow({}, cxCheckBox1);
    Edit1 = ui::Named(new ui::LatinEdit(this, 10, QStringLiteral("0-9")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    AddRow(QStringLiteral("شماره توالی :"), Edit1);

    PSearch = ui::Named(new QWidget(this), "PSearch");
    auto* g = new QGridLayout(PSearch);
    g->setContentsMargins(0, 0, 0, 0);
    Az_date = ui::Named(new ui::SolarDateEdit(PSearch), "Az_date");
    Ta_Date = ui::Named(new ui::SolarDateEdit(PSearch), "Ta_Date");
    for (ui::SolarDateEdit* d : {Az_date, Ta_Date})
        d->setMaximumWidth(110);
    Az_date->SetDate(kNoDate);
    Ta_Date->SetDate(kNoDate);
    BE_GCode = ui::Named(new QLineEdit(PSearch), "BE_GCode");
    // Code and name are filled only by the party chooser, so the two stay in step.
    BE_GCode->setReadOnly(true);
    BE_GCode->setLayoutDirection(Qt::LeftToRight);
    B_GCodePlus = ui::Named(new QPushButton(QStringLiteral("+"), PSearch), "B_GCodePlus");
    B_GCodePlus->setAutoDefault(false);
    B_GCodePlus->setMaximumWidth(30);
    Cx_GName = ui::Named(new QLineEdit(PSearch), "Cx_GName");
    Cx_GName->setReadOnly(true);
    SB_Filter = ui::Named(new QToolButton(PSearch), "SB_Filter");
    SB_Filter->setText(QStringLiteral("×"));
    SB_Filter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر   F5"), PSearch), "dxButton1");
    dxButton1->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("از تاریخ :"), PSearch), 0, 0);
    g->addWidget(Az_date, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاریخ :"), PSearch), 0, 2);
    g->addWidget(Ta_Date, 0, 3);
    g->addWidget(SB_Filter, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("کد طرف حساب :"), PSearch), 1, 0);
    g->addWidget(BE_GCode, 1, 1);
    g->addWidget(B_GCodePlus, 1, 2);
    g->addWidget(Cx_GName, 1, 3, 1, 2);
    g->addWidget(dxButton1, 2, 0, 1, 5);
    g->setColumnStretch(3, 1);
    AddRow({}, PSearch, true);

    View1 = ui::Named(new grid::GridView(this), "View1");
    using grid::SummaryKind;
    // Mande comes from the query as price plus tax plus additions, less deductions and discount:
    // 1000 + 90 + 10 - (20 + 30) = 1050. The tax column is hidden but still counts in it, so the
    // visible figures alone may not add up to the total.
    View1->SetColumns({
        {.field = QStringLiteral("NuFactor"), .caption = QStringLiteral("ش.توالی"), .width = 70},
        {.field = QStringLiteral("ShDate"), .caption = QStringLiteral("تاريخ"), .width = 85},
        {.field = QStringLiteral("SumTakhfif"), .caption = QStringLiteral("جمع تخفيف"), .width = 110, .summary = SummaryKind::Sum,
         .summaryFormat = kSums},
        {.field = QStringLiteral("Sum_Tax"), .caption = QStringLiteral("مالیات"), .width = 90, .visible = false},
        {.field = QStringLiteral("Ezafat"), .caption = QStringLiteral("اضافات"), .width = 90},
        {.field = QStringLiteral("Kosorat"), .caption = QStringLiteral("کسورات"), .width = 90},
        {.field = QStringLiteral("SumPrice"), .caption = QStringLiteral("جمع فروش"), .width = 120, .summary = SummaryKind::Sum,
         .summaryFormat = kSums},
        {.field = QStringLiteral("Mande"), .caption = QStringLiteral("جمع کل"), .width = 120},
    });
    View1->SetEditable(false);
    View1->SetFooterVisible(true);
    View1->setMinimumSize(720, 260);
    // The retail rows of the procedure, newest number first, with their balance.
    MSRep.SetSQL(QStringLiteral(
        "SELECT f.NuFactor, f.ShDate::varchar(10) AS ShDate, f.TarafFactor, f.NuGhabz, f.NuSanad, f.SumPrice, f.SumTakhfif, "
        "f.Ezafat, f.Kosorat, f.Sum_Tax, f.Sum_Tax + f.Ezafat + f.SumPrice - (f.Kosorat + f.SumTakhfif) AS Mande "
        "FROM dbo.usp_RepFactor(FactorKind => 1, AzDate => :AzDate, TaDate => :TaDate, Acc_Code => :Acc_Code) f "
        "WHERE f.kind = :Kind ORDER BY f.NuFactor DESC"));
    View1->SetDataSet(&MSRep);
    AddRow({}, View1, true);
    B_Ok->setText(QStringLiteral("تأييد       Ctrl+S"));
    B_Ok->setObjectName(QStringLiteral("dxButton41"));
    B_Cancel->setText(QStringLiteral("انصراف     Esc"));
    B_Cancel->setObjectName(QStringLiteral("dxButton42"));

    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1Change(); });
    connect(B_GCodePlus, &QPushButton::clicked, this, &TFSearchFactor::B_GCodePlusClick);
    connect(SB_Filter, &QToolButton::clicked, this, &TFSearchFactor::SB_FilterClick);
    connect(dxButton1, &QPushButton::clicked, this, &TFSearchFactor::Compute);
    connect(View1, &QAbstractItemView::doubleClicked, this, [this] { Confirm(); });
    ui::ChainDateRange(Az_date, Ta_Date, [this] { Compute(); });
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(View1)})
        w->installEventFilter(this);
    // The toggled signal comes only with a change, so the starting state is set by this call;
    // otherwise both halves would be enabled at first.
    cxCheckBox1Change();
    SetFirstBox(Edit1);
    // Fixes the size to what the rows need, so it has to follow the last AddRow.
    setFixedSize(sizeHint());
}

// The two halves exclude each other, which leaves no doubt about where the number comes from when
// the dialog is confirmed.
void TFSearchFactor::cxCheckBox1Change()
{
    const bool search = cxCheckBox1->isChecked();
    PSearch->setEnabled(search);
    View1->setEnabled(search);
    Edit1->setEnabled(!search);
}

void TFSearchFactor::Compute()
{
    // SB_FilterClick can get here through F6 while the search half is disabled, so the mode is
    // tested again before any query runs.
    if (!cxCheckBox1->isChecked())
        return;
    TryDatabase(objectName(), kMsgDbError, [this] {
        MSRep.Close();
        MSRep.ParamByName(u"AzDate").SetValue(bound(Az_date, false));
        MSRep.ParamByName(u"TaDate").SetValue(bound(Ta_Date, true));
        const QString acc = BE_GCode->text().trimmed();
        // No party is sent as NULL rather than as an empty code.
        MSRep.ParamByName(u"Acc_Code").SetValue(acc.isEmpty() ? QVariant() : QVariant(acc));
        MSRep.ParamByName(u"Kind").SetAsString(kRetail);
        MSRep.Open();
        // The rows are sorted by descending number, so the cursor ends on the lowest one: with
        // 120, 119 and 118 it stands on 118, which is what a confirmation takes unless the user
        // moves.
        MSRep.Last();
    });
    // Puts the focus where Enter confirms the current row.
    View1->setFocus();
}

void TFSearchFactor::SB_FilterClick()
{
    for (ui::SolarDateEdit* d : {Az_date, Ta_Date})
        d->setMaximumWidth(110);
    Az_date->SetDate(kNoDate);
    Ta_Date->SetDate(kNoDate);
    BE_GCode->clear();
    Cx_GName->clear();
    // With both dates and the party gone, the list is read again without those limits.
    Compute();
}

void TFSearchFactor::B_GCodePlusClick()
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = CompanyOptions().Acc_Bedeh;
    o.kindIndex = 2;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    // A party is taken only with a selected kind from 1 to 4 and a non-blank account code. Any
    // other selection shows the message, while a cancelled chooser is silent; both clear the party
    // set before. The list itself does not change until Compute runs again.
    if (th && th->TH_SelectedKind >= 1 && th->TH_SelectedKind <= 4 && !th->TH_Dem_AccCode.trimmed().isEmpty()) {
        BE_GCode->setText(th->TH_Dem_AccCode.trimmed());
        Cx_GName->setText(th->TH_Name);
    } else {
        if (th)
            ShowMsg(kMsgNoParties);
        BE_GCode->clear();
        Cx_GName->clear();
    }
    View1->setFocus();
}

bool TFSearchFactor::Validate()
{
    // In list mode whatever Edit1 held is replaced, with an empty text when no search was run or
    // it found nothing. The dialog still closes in that case.
    if (cxCheckBox1->isChecked())
        Edit1->setText(MSRep.Active() && !MSRep.IsEmpty() ? MSRep.FieldByName(u"NuFactor").AsString() : QString());
    return true;
}

bool TFSearchFactor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Both Enter keys confirm from the number box and from the list, so a row can be taken
            // without the mouse.
            if (o == View1 || o == Edit1) {
                Confirm();
                return true;
            }
        }
    }
    return TEditDialog::eventFilter(o, e);
}

void TFSearchFactor::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        // Goes through the button, because click() does nothing while the search half is disabled.
        dxButton1->click();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F6) {
        SB_FilterClick();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

std::optional<QString> ChooseRetailInvoice(QWidget* owner)
{
    TFSearchFactor dlg(owner);
    TRecord r;
    // The record only satisfies Edit's signature; the result is read from Edit1 below. No value
    // means the dialog was not confirmed.
    if (!dlg.Edit(r))
        return std::nullopt;
    // The text may be empty after a confirmation, so a caller has to tell that apart from no
    // value.
    return dlg.Edit1->text().trimmed();
}

}  // namespace ravudu
