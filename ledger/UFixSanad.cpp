#include "ledger/UFixSanad.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "ledger/UEstandardSanad.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherParts.h"
#include "ledger/UVoucherStore.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSelectAll = QStringLiteral("انتخاب همه اسناد جهت قطعي کردن");
const QString kUnselectAll = QStringLiteral("عدم انتخاب همه اسناد جهت قطعي کردن");

// Finalising from the list: the list's own texts, naming the voucher; a success is silent.
TOperation finaliseFromList(int mNum)
{
    TOperation op = FinaliseOperation(mNum);
    const QString number = QStringLiteral("سند شماره  ") + QString::number(mNum);
    op.outcomes = {{1, QString()},
                   {-1, number + QStringLiteral(" خالي مي باشد")},
                   {-2, number + QStringLiteral(" تراز نمي باشد")},
                   {-5, QStringLiteral("خطا در سيستم(خطاي بحراني) لطفا\" با verozizi تماس بگيريد")},
                   {0, QString()}};
    op.error = kMsgDbError;
    op.activity.refField = QStringLiteral("M_Num");
    return op;
}

const TOperation kDelSpecial{
    .procedure = QStringLiteral("Del_Sanad;1"),
    .args = {"Sanad_Nu"},
    .outcomes = {{1, "سند مورد نظر به درستي حذف شد"},
                 {-1, "شماره سندي را که وارد نموده ايد معتبر نبوده و سندي با اين شماره وجود ندارد"},
                 {-2, "سند مورد نظر حاوي رکوردي است که بورت خودکار ايجاد شده و نمي توان حذف گردد"},
                 {-10, "خطا در سيستم(خطاي بحراني) لطفا\" با verozizi تماس بگيرير"},
                 {0, QString()}},
    .failure = QString(),
    .error = kMsgDbError,
    .errorDetail = true,
};

} // namespace

TFFixSanad::TFFixSanad(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FFixSanad"));
    setWindowTitle(QStringLiteral("ليست اسناد"));
    setMinimumSize(900, 540);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(" نمايش  :"), this));
    Cb_View = ui::Named(new QComboBox(this), "Cb_View");
    Cb_View->addItems({QStringLiteral("تمامي اسناد "), QStringLiteral("سند هاي قطعي"), QStringLiteral("سند هاي غير قطعي"),
                       QStringLiteral("سندهاي ويژه")});
    Cb_View->installEventFilter(this);
    top->addWidget(Cb_View);
    auto* form = new QGroupBox(QStringLiteral("   فرم نمايش سند  "), this);
    auto* fl = new QHBoxLayout(form);
    R_Normal = ui::Named(new QRadioButton(QStringLiteral("شکل معمولي (Shift + N)"), form), "R_Normal");
    R_Standard = ui::Named(new QRadioButton(QStringLiteral("شکل استاندارد (Shift + S)"), form), "R_Standard");
    R_Normal->setChecked(true);
    fl->addWidget(R_Normal);
    fl->addWidget(R_Standard);
    top->addWidget(form);
    top->addWidget(new QLabel(QStringLiteral("جستجو شماره سند :"), this));
    E_Search = ui::Named(new ui::DigitEdit(this), "E_Search");
    E_Search->setMaximumWidth(110);
    E_Search->installEventFilter(this);
    top->addWidget(E_Search);
    top->addStretch();
    root->addLayout(top);

    auto* buttons = new QHBoxLayout;
    B_Fix = ui::Named(new QPushButton(QStringLiteral("قطعي    Ctrl+S"), this), "B_Fix");
    B_SelectAll = ui::Named(new QPushButton(kSelectAll, this), "B_SelectAll");
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ اسناد "), this), "B_Print");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف  F3"), this), "B_Delete");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    for (QPushButton* b : {B_Fix, B_SelectAll, B_Print, B_Delete, B_Back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    MsHeads.SetConnection(&FDM1->MSConnection1);
    MsHeads.SetSQL(QStringLiteral(
        "SELECT false AS Sel, h.M_Num, h.A_Num, h.Note, h.Balance, h.Fiexd, h.T_BESTAN, h.T_BEDEH, "
        "abs(h.T_BESTAN - h.T_BEDEH)::dbo.money4 AS Mandeh, dbo.pdate(h.User_Date) AS S_Date, h.User_Date, "
        "h.Locked_User, dbo.pdate(h.Locked_Date) AS Locked_Date FROM dbo.HeadS h "
        "WHERE h.M_Num NOT IN (-1, -2) AND (CAST(:View AS integer) = 0 OR (CAST(:View AS integer) = 1 AND h.Fiexd) "
        "OR (CAST(:View AS integer) = 2 AND NOT h.Fiexd AND coalesce(h.T_BEDEH, 0) + coalesce(h.T_BESTAN, 0) > 0)) "
        "ORDER BY h.M_Num DESC"));
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 55, true, false},
                      {QStringLiteral("Locked_Date"), QStringLiteral("تاريخ صدور"), 85, true, true},
                      {QStringLiteral("Balance"), QStringLiteral("تراز"), 45, true, true},
                      {QStringLiteral("Fiexd"), QStringLiteral("قطعي"), 45, true, true},
                      {QStringLiteral("T_BESTAN"), QStringLiteral("بستانکار"), 125, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("T_BEDEH"), QStringLiteral("بدهکار"), 125, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("S_Date"), QStringLiteral("تاريخ سند"), 85, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("شماره "), 70, true, true},
                      {QStringLiteral("A_Num"), QString(), 60, false, true},
                      {QStringLiteral("Note"), QStringLiteral("شرح سند"), 200, false, true},
                      {QStringLiteral("Mandeh"), QStringLiteral("مانده"), 120, false, true},
                      {QStringLiteral("User_Date"), QString(), 80, false, true},
                      {QStringLiteral("Locked_User"), QStringLiteral("قطعي کننده"), 70, false, true}});
    for (const char* sum : {"T_BESTAN", "T_BEDEH"})
        Grid->SetColumnSummaryFormat(QString::fromLatin1(sum), kRialSumFormat);
    Grid->SetFooterVisible(true);
    Grid->SetEditable(true);   // the tick column alone: the others are read-only
    Grid->SetDataSet(&MtHeads);
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    MsSpecial.SetConnection(&FDM1->MSConnection1);
    MsSpecial.SetSQL(QStringLiteral(
        "SELECT false AS Sel, sv.S_Desc, dbo.pdate(sv.S_Date) AS S_Date, h.M_Num, sv.LinkId, sv.S_Type, sv.S_Type_Kind, "
        "h.Fiexd FROM dbo.Special_Voucher sv JOIN dbo.HeadS h ON h.A_Num = sv.A_Num "
        "WHERE sv.S_Type = 'CloseAcc' AND sv.S_Type_Kind = 'tmp' AND strpos(coalesce(sv.S_Desc, ''), 'سال') = 0 "
        "ORDER BY h.M_Num DESC"));
    GridSpecial = ui::Named(new grid::GridView(this), "cxGrid2");
    GridSpecial->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 55, true, false},
                             {QStringLiteral("M_Num"), QStringLiteral("شماره سند"), 80, true, true},
                             {QStringLiteral("S_Date"), QStringLiteral("تاريخ"), 90, true, true},
                             {QStringLiteral("S_Desc"), QStringLiteral("شرح"), 400, true, true},
                             {QStringLiteral("LinkId"), QString(), 60, false, true},
                             {QStringLiteral("S_Type"), QString(), 60, false, true},
                             {QStringLiteral("S_Type_Kind"), QString(), 60, false, true},
                             {QStringLiteral("Fiexd"), QStringLiteral("قطعي"), 45, false, true}});
    GridSpecial->SetEditable(true);
    GridSpecial->SetDataSet(&MtSpecial);
    grid::InstallGridMenu(*GridSpecial);
    root->addWidget(GridSpecial, 1);

    root->addLayout(VoucherNoteRow(this, L_Note));

    connect(Cb_View, &QComboBox::activated, this, &TFFixSanad::SetView);
    connect(B_Fix, &QPushButton::clicked, this, &TFFixSanad::FinaliseTicked);
    connect(B_SelectAll, &QPushButton::clicked, this, &TFFixSanad::ToggleSelectAll);
    connect(B_Print, &QPushButton::clicked, this, &TFFixSanad::PrintTicked);
    connect(B_Delete, &QPushButton::clicked, this, &TFFixSanad::DeleteTicked);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(E_Search, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok && shown().Active())
            shown().Locate(u"M_Num", QVariantList{n});
    });
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFFixSanad::OpenCurrent);
    connect(GridSpecial, &QAbstractItemView::doubleClicked, this, &TFFixSanad::OpenCurrent);
    connect(&MtHeads, &db::DataSet::CurrentChanged, this, &TFFixSanad::showNote);
    connect(&MtHeads, &db::DataSet::Reset, this, &TFFixSanad::showNote);
    SetView(AllVouchers);
}

void TFFixSanad::FormShow()
{
    Grid->RestoreLayout();
    Cb_View->setFocus();
}

db::MemTable& TFFixSanad::shown() { return Cb_View->currentIndex() == SpecialVouchers ? MtSpecial : MtHeads; }

void TFFixSanad::SetView(int view)
{
    Cb_View->setCurrentIndex(view);
    const bool special = view == SpecialVouchers;
    Grid->setVisible(!special);
    GridSpecial->setVisible(special);
    Grid->SetColumnVisible(QStringLiteral("Sel"), view != FinalVouchers);
    Grid->SetColumnCaption(QStringLiteral("Sel"), view == OpenVouchers ? QStringLiteral("قطعی") : QStringLiteral("انتخاب"));
    Grid->SetColumnVisible(QStringLiteral("Fiexd"), view == AllVouchers);
    Grid->SetColumnVisible(QStringLiteral("Balance"), view != FinalVouchers);
    Grid->SetColumnVisible(QStringLiteral("Locked_Date"), view != OpenVouchers);
    B_Print->setEnabled(view == AllVouchers);
    B_Fix->setEnabled(view == OpenVouchers);
    B_SelectAll->setEnabled(view == OpenVouchers);
    B_Delete->setVisible(special);
    allTicked_ = false;
    B_SelectAll->setText(kSelectAll);
    RefreshList();
}

void TFFixSanad::RefreshList()
{
    TryDatabase(objectName(), kMsgDbError, [this] {
        if (Cb_View->currentIndex() == SpecialVouchers) {
            MsSpecial.Close();
            MsSpecial.Open();
            MtSpecial.CopyFrom(MsSpecial);
            return;
        }
        MsHeads.Close();
        BindParams(MsHeads, {{"View", qint64(Cb_View->currentIndex())}});
        MsHeads.Open();
        MtHeads.CopyFrom(MsHeads);
    });
    showNote();
}

void TFFixSanad::showNote()
{
    L_Note->setText(MtHeads.Active() && !MtHeads.IsEmpty() && Cb_View->currentIndex() != SpecialVouchers
                        ? MtHeads.FieldByName(u"Note").AsString().trimmed()
                        : QString());
}

QList<int> TFFixSanad::tickedRows(db::MemTable& t)
{
    QList<int> out;
    if (!t.Active())
        return out;
    t.CheckBrowseMode();
    const int sel = t.FieldByName(u"Sel").Index();
    for (int i = 0; i < t.AllRowCount(); ++i)
        if (t.AllRow(i).value(sel).toBool())
            out << i;
    return out;
}

void TFFixSanad::ToggleSelectAll()
{
    if (!MtHeads.Active())
        return;
    allTicked_ = !allTicked_;
    const int at = MtHeads.RecNo();
    MtHeads.DisableControls();
    for (MtHeads.First(); !MtHeads.Eof(); MtHeads.Next()) {
        MtHeads.Edit();
        MtHeads.FieldByName(u"Sel").SetAsBoolean(allTicked_);
        MtHeads.Post();
    }
    MtHeads.SetRecNo(at);
    MtHeads.EnableControls();
    B_SelectAll->setText(allTicked_ ? kUnselectAll : kSelectAll);
}

bool TFFixSanad::yearOpen()
{
    if (YearTakesChanges(TYearWork::Vouchers))
        return true;
    ShowMsg(kMsgYearClosed);
    return false;
}

void TFFixSanad::FinaliseTicked()
{
    if (!B_Fix->isEnabled())
        return;
    Grid->setFocus();   // an open cell editor gives its tick back
    if (!yearOpen())
        return;
    if (!AskYesNo(QStringLiteral("با انجام اين عمل ديگر قادر به تغيير يا اصلاح اين اسناد نمي باشيد\rآيا مطمئن هستيد؟")))
        return;
    // Each voucher's call is a unit of its own: a refused voucher is told and the run goes
    // on with the next one; the voucher table is read again after each call; a database
    // error ends the run, keeping the vouchers finalised before it.
    const int mNumAt = MtHeads.FieldByName(u"M_Num").Index();
    const int dateAt = MtHeads.FieldByName(u"User_Date").Index();
    bool done = true;
    for (int row : tickedRows(MtHeads)) {
        const auto values = MtHeads.AllRow(row);
        const int mNum = values.value(mNumAt).toInt();
        const TOpResult r = RunOperation(finaliseFromList(mNum),
                                         {{QStringLiteral("M_Num"), mNum},
                                          {QStringLiteral("S_Date"), values.value(dateAt)},
                                          {QStringLiteral("Mes"), 0}},
                                         objectName());
        TryDatabase(objectName(), QString(), [] { FDM1->THeads.Reopen(); });
        if (r.kind == TOpResult::Failed && r.code == 0) {
            done = false;
            break;
        }
    }
    RefreshList();
    if (done)
        ShowMsg(QStringLiteral("قطعي کردن اسناد با موفقيت انجام شد."));
}

void TFFixSanad::PrintTicked()
{
    if (!B_Print->isEnabled())
        return;
    const int aNumAt = MtHeads.FieldByName(u"A_Num").Index();
    for (int row : tickedRows(MtHeads)) {
        const QString name = FDM1->CreateSelectReport(QStringLiteral("Repsanad"));
        if (name.isEmpty() || !FDM1->LoadReport(name))
            continue;
        report::Report& r = FDM1->frxReport1;
        r.Params(QStringLiteral("Heads")).ByName(QStringLiteral("NuSanad")).SetAsInteger(MtHeads.AllRow(row).value(aNumAt).toInt());
        FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    }
}

void TFFixSanad::DeleteTicked()
{
    if (Cb_View->currentIndex() != SpecialVouchers)
        return;
    GridSpecial->setFocus();
    if (!yearOpen())
        return;
    if (!AskYesNo(QStringLiteral("با انجام اين عمل سند شما بطور کامل حذف شده و شما قادر به بازيابي آن نمي باشيد\rآيا مطمئن هستيد؟")))
        return;
    // As finalising: each voucher its own call and message, the voucher table read again
    // after each; a database error ends the run, keeping what was deleted before it.
    const int mNumAt = MtSpecial.FieldByName(u"M_Num").Index();
    for (int row : tickedRows(MtSpecial)) {
        const TOpResult r = RunOperation(
            kDelSpecial, {{QStringLiteral("Sanad_Nu"), MtSpecial.AllRow(row).value(mNumAt).toInt()}}, objectName());
        TryDatabase(objectName(), QString(), [] { FDM1->THeads.Reopen(); });
        if (r.kind == TOpResult::Failed && r.code == 0)
            break;
    }
    RefreshList();
}

void TFFixSanad::OpenCurrent()
{
    db::MemTable& t = shown();
    if (!t.Active() || t.IsEmpty())
        return;
    OpenVoucher(t.FieldByName(u"M_Num").AsInteger(), t.FieldByName(u"Fiexd").AsBoolean());
}

void TFFixSanad::OpenVoucher(int mNum, bool fixed)
{
    if (!fixed || !R_Standard->isChecked()) {
        ShowSanad(mNum);
        return;
    }
    if (!UserAccess.Allows(u"FR_ES_Sanad")) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    TFEstandardSanad view(ui::DialogParent());
    view.E_Number->setText(QString::number(mNum));
    view.LoadVoucher();
    ui::ExecModal(view);
}

void TFFixSanad::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Escape) {
        B_Back->click();
        return;
    }
    if (e->key() == Qt::Key_S && mods == Qt::ControlModifier) {
        FinaliseTicked();
        return;
    }
    if (e->key() == Qt::Key_S && mods == Qt::ShiftModifier) {
        R_Standard->setChecked(true);
        return;
    }
    if (e->key() == Qt::Key_N && mods == Qt::ShiftModifier) {
        R_Normal->setChecked(true);
        return;
    }
    if (e->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        if (shown().Active() && !shown().IsEmpty())
            RefreshList();
        return;
    }
    if (e->key() == Qt::Key_F3 && mods == Qt::NoModifier) {
        DeleteTicked();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (Grid->hasFocus() || GridSpecial->hasFocus())) {
        OpenCurrent();
        return;
    }
    TQxForm::keyPressEvent(e);
}

bool TFFixSanad::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == E_Search && (enter || key == Qt::Key_Down)) {
            (Cb_View->currentIndex() == SpecialVouchers ? GridSpecial : Grid)->setFocus();
            return true;
        }
        if (o == Cb_View) {
            // Enter with a view chosen moves on; a plain key opens the list.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (enter && Cb_View->currentIndex() >= 0) {
                E_Search->setFocus();
                return true;
            }
            // The window's own keys (Ctrl+S, Shift+S, Shift+N), which the box would take
            // as a search among its items.
            if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
                keyPressEvent(const_cast<QKeyEvent*>(k));
                return true;
            }
            if (!enter && k->modifiers() == Qt::NoModifier && key != Qt::Key_Tab && key != Qt::Key_Escape &&
                !(key >= Qt::Key_F1 && key <= Qt::Key_F35)) {
                Cb_View->showPopup();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterFixSanadScreen() { RegisterScreen<TFFixSanad>(QStringLiteral("TFFixSanad")); }
