/*
 * Shows an issued receipt or payment voucher and corrects it through a temporary copy.
 * Edit1KeyDown loads the stored header into MsHeader and sets FID; StartEdit has the server make
 * the copy, and from then on the header and the lines are read from it. Changes to lines, discount
 * or party go to the copy and call markChanged, which opens Save; SaveReceiptCorrection then
 * applies the copy on the server and closes the form. TmpEditVajhNumber above zero is the shared
 * sign that a correction is running.
 */
#include "treasury/UEditResidVajh.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDueDateAveraging.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "ledger/UReviewActionsSanad.h"
#include "parties/UCounterParty.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/NumberText.h"
#include "platform/widgets/Placement.h"
#include "treasury/UEditVajh.h"
#include "treasury/UPrintCheqe.h"
#include "treasury/UResidPrintOptions.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhOdati.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FEditResidVajh");
const QString kDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");

// Builds the operation behind SaveReceiptCorrection. The procedure takes the copy's id and the
// issued number, and returns the two numbers shown in the success message. The directions differ
// in the procedure and the activity text and share the outcome codes. SaveReceiptCorrection also
// places the focus by codes -1 to -4, so a code changed here has to be changed there as well.
TOperation correctionOperation(bool payment)
{
    return TOperation{
        .procedure = payment ? QStringLiteral("Correction_vajh_Pardakhtee;1") : QStringLiteral("Correction_vajh_Daryaftee;1"),
        .args = {"TmpId", "Nu_Vajh", Const("Sg_Nu_Sanad", QVariant())},
        .outputs = {QStringLiteral("Sg_Nu_Sanad"), QStringLiteral("Nu_Vajh")},
        .outcomes = {{-1, "شماره برگه رسيد وجه اشتباه است و قبلا\" رسيد وجهي با اين شماره ثبت نشده است"},
                     {-2, "سند حاوي رسيد وجه صادر شده است. شما قادر به حذف اين رسيد وجه نيستيد"},
                     {-3, kMsgEditVajhNothing},
                     {-4, "برخي از سر فصلهاي لازم براي صدور برگه رسيد وجه تعريف نشده اند."},
                     {-5, "رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد"},
                     {-6, "کد طرف حساب در تمپ صحيح نيست"},
                     {-7, "مقادير موجود در اين رسيد وجه داراي کارکرد هستند. \r\rشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"},
                     {-10, kMsgEditVajhCorrectFailed},
                     {-15, "اقلام رسيد وجه داراي کارکرد است و شما نميتوانيد آن را اصلاح نماييد."}},
        .failure = kMsgEditVajhCorrectFailed,
        .error = kDbError,
        .errorDetail = true,
        .activity = {AcKindEdit, VajhActivityText(payment), QStringLiteral("Nu_Vajh")},
        .changes = {QStringLiteral("H_Vajh")},
    };
}

// Builds the operation with which StartEdit makes the temporary copy. The argument is named
// Nu_PVajh or Nu_DVajh by direction, and StartEdit must fill its record under the same name. The
// result code of a success is more than a flag: StartEdit takes it as the id of the new copy.
TOperation copyOperation(bool payment)
{
    return TOperation{
        .procedure = payment ? QStringLiteral("Create_View_PVajh;1") : QStringLiteral("Create_View_DVajh;1"),
        .args = {payment ? "Nu_PVajh" : "Nu_DVajh"},
        .outcomes = {{-5, kMsgEditVajhOpenFailed},
                     {-2, "رسيد وجه مورد نظر خالي از داده است"},
                     {-1, "شماره رسيد وجه اشتباه است. شماره ديگري وارد نماييد"}},
        .failure = kMsgEditVajhOpenFailed,
        .error = kDbError + QStringLiteral("\r\n") +
                 (payment ? QStringLiteral("خطا در هنگام ساخت نمايش رسيد پرداخت وجه") : QStringLiteral("خطا در هنگام ساخت نمايش رسيد دريافت وجه")),
        .errorDetail = true,
        .changes = {QStringLiteral("TmpHVajh")},
    };
}

// Objects at namespace scope in one file are initialised in the order of their definition, and
// both builders read kDbError, so these lines have to stay below it.
const TOperation kCorrectD = correctionOperation(false), kCorrectP = correctionOperation(true);
const TOperation kCopyD = copyOperation(false), kCopyP = copyOperation(true);

const TOperation kWriteNote{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_VajhNote"),
    .args = {"Nu_Vajh", OrNull("Note")},
    .outcomes = {{-1, "شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"}, {-2, kMsgYearClosed}},
    .changes = {QStringLiteral("H_Vajh")},
};
// The positive outcome carries the text for a changed date, the negative ones are refusals.
// ChangeDate_BtnClick tests the closed year and the start of the year before it runs this, so -2
// and -3 are the server's own answer to the same two questions.
const TOperation kWriteDate{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_VajhDate"),
    .args = {"Nu_Vajh", "Tarikh"},
    .outcomes = {{1, kMsgEditVajhDateChanged},
                 {-1, "شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"},
                 {-2, kMsgYearClosed},
                 {-3, kMsgVajhBeforeYear}},
    .changes = {QStringLiteral("H_Vajh")},
};

const TOperation kDeleteCopy{
    .statement = "DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = :TmpId",
    .args = {"TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};
// Writes to the copy's header and not to H_Vajh, so it needs an open copy; ShowRefPanel does not
// open the panel without one.
const TOperation kWriteCopyRef{
    .statement = "UPDATE dbo.TmpHVajh SET RefNu = :RefNu, RefNote = :RefNote, RefShDate = :RefShDate WHERE Id_Vajh = :TmpId",
    .args = {OrNull("RefNu"), OrNull("RefNote"), OrNull("RefShDate"), "TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};

// The header of the issued voucher (:Dir, :Nu) and of its copy (:Id).
const QString kStoredHeader = QStringLiteral(
    "SELECT v.Nu_Vajh, v.Tarikh_Vajh, dbo.pdate(v.Tarikh_Vajh) AS ShDate, v.Note_Vajh, v.Items_Vajh, v.Sum_Naghd, "
    "v.Sum_Cheqe, v.Sum_Odat, v.Sum_Vosol, v.Sum_Credit, v.Takhfif_Vajh AS Takhfif, v.Tot_Vajh, v.Acc_TarafHesab, "
    "v.IdLinkNumber, v.IsForCnt, h.M_Num AS Nu_Sanad FROM dbo.H_Vajh v LEFT JOIN dbo.HeadS h ON h.A_Num = v.S_A_Num "
    "WHERE v.Type_Vajh = :Dir AND v.Nu_Vajh = :Nu");
// Uses the same column names as the stored header for the sums, Takhfif, Tot_Vajh, the account,
// ShDate and Nu_Sanad, so the code that shows totals can read MsHeader whichever query filled it.
// IdLinkNumber and IsForCnt are missing here; showIssued keeps them in members while the stored
// header is open.
const QString kCopyHeader = QStringLiteral(
    "SELECT t.Items_Vajh, t.Sum_Naghd, t.Sum_Cheqe, t.Sum_Odat, t.Sum_Vosol, t.Sum_Credit, t.Takhfif, t.Tot_Vajh, "
    "t.Acc_TarafHesab, t.Note_Vajh, dbo.pdate(t.Tarikh_Vajh) AS ShDate, h.M_Num AS Nu_Sanad "
    "FROM dbo.TmpHVajh t LEFT JOIN dbo.HeadS h ON h.A_Num = t.S_A_Num WHERE t.Id_Vajh = :Id");
// The issued voucher's lines of one kind (:Id the number, :Dir, :Kind); the account on the
// other side of the party by the direction. The copy's are the money windows' own.
QString storedLinesSql(bool payment)
{
    // The left join keeps a line whose account code has no match, with an empty AccName. Ch_NO is
    // renamed V_No because the grid column is bound to that name. The sort by V_SysNo gives the
    // lines a fixed order each time they are read.
    return QStringLiteral("SELECT d.V_SysNo, d.Ch_NO AS V_No, d.V_ShDate, d.V_Price, d.V_Desc, d.Ch_Place, "
                          "a.Acc_Name AS AccName FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh "
                          "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = d.%1 "
                          "WHERE v.Nu_Vajh = :Id AND v.Type_Vajh = :Dir AND d.V_kind = :Kind ORDER BY d.V_SysNo")
        .arg(payment ? QStringLiteral("Se_Acc") : QStringLiteral("Dt_Acc"));
}

QPointer<TFEditResidVajh> liveForm;

} // namespace

const TOperation& VajhCorrectionOperation(bool payment) { return payment ? kCorrectP : kCorrectD; }
const TOperation& VajhCopyOperation(bool payment) { return payment ? kCopyP : kCopyD; }
const TOperation& VajhNoteOperation() { return kWriteNote; }
const TOperation& VajhDateOperation() { return kWriteDate; }

// Builds the window for one direction. The opening argument fixes IsPayment(), which then chooses
// the captions, the help topic, the meaning of the fourth tab and sum, and whether the cheque
// print button shows.
TFEditResidVajh::TFEditResidVajh(QWidget* owner, const TEditResidVajhOpen& open)
    : TVajhWindow(owner, QStringLiteral("FEditResidVajh"), DocKindOf(open.Selected_Edit_ResidVajh))
{
    liveForm = this;
    setObjectName(kWho);
    const bool pay = IsPayment();
    setWindowTitle(DocKind().viewCaption);
    HelpContext = pay ? 120203 : 120103;

    auto* root = new QVBoxLayout(this);

    // The number, the navigation, the voucher and the date.
    auto* top = new QHBoxLayout;
    // The hyphen is allowed beside the digits so that a negative number can be typed; Edit1KeyDown
    // decides whether this user may open one.
    Edit1 = ui::Named(new ui::LatinEdit(this, 10, QStringLiteral("0-9\\-")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit1->setMaximumWidth(110);
    top->addWidget(new QLabel(QStringLiteral("شماره رسيد وجه :"), this));
    top->addWidget(Edit1);
    NavFirst = ui::Named(new QPushButton(QStringLiteral("اولين"), this), "NavFirst");
    NavPrior = ui::Named(new QPushButton(QStringLiteral("قبلي"), this), "NavPrior");
    NavNext = ui::Named(new QPushButton(QStringLiteral("بعدي"), this), "NavNext");
    NavLast = ui::Named(new QPushButton(QStringLiteral("آخرين"), this), "NavLast");
    int section = 0;
    for (QPushButton* b : {NavFirst, NavPrior, NavNext, NavLast}) {
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
        // The init-capture is evaluated as each lambda is made, so the buttons get sections 0, 1,
        // 2 and 3 in list order. Navigate reads them as first, previous, next and last, so the
        // order of the list matters.
        connect(b, &QPushButton::clicked, this, [this, s = section++] { Navigate(s); });
    }
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("شماره سند :"), this));
    Label23 = VajhValueLabel(this, "Label23", true);
    Label23->setMinimumWidth(70);
    top->addWidget(Label23);
    BtnSanadPrint = ui::Named(new QPushButton(QStringLiteral("چاپ سند"), this), "BtnSanadPrint");
    BtnSanadPrint->setToolTip(QStringLiteral("چاپ قبض انبار مربوطه"));
    BtnSanadView = ui::Named(new QPushButton(QStringLiteral("مشاهده سند"), this), "BtnSanadView");
    for (QPushButton* b : {BtnSanadPrint, BtnSanadView}) {
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
    }
    connect(BtnSanadPrint, &QPushButton::clicked, this, &TFEditResidVajh::PrintSanad);
    connect(BtnSanadView, &QPushButton::clicked, this, &TFEditResidVajh::ViewSanad);
    top->addStretch(1);
    root->addLayout(top);
    auto* desc = new QHBoxLayout;
    desc->addWidget(new QLabel(QStringLiteral("شرح رسيد :"), this));
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    cxTextEdit1->setReadOnly(true);
    desc->addWidget(cxTextEdit1, 1);
    SpeedButton4 = ui::Named(new QPushButton(QStringLiteral("..."), this), "SpeedButton4");
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    SpeedButton4->setMaximumWidth(40);
    SpeedButton4->setToolTip(QStringLiteral("اصلاح شرح رسيد"));
    desc->addWidget(SpeedButton4);
    // The date beside its change.
    desc->addWidget(new QLabel(QStringLiteral("تاريخ رسيد وجه :"), this));
    Label9 = VajhValueLabel(this, "Label9", true);
    Label9->setMinimumWidth(90);
    desc->addWidget(Label9);
    ChangeDate_Btn = ui::Named(new QPushButton(QStringLiteral("تعيير تاريخ رسيد"), this), "ChangeDate_Btn");
    ChangeDate_Btn->setFocusPolicy(Qt::NoFocus);
    // Stays hidden until showIssued has a voucher to date. ChangeDate_BtnClick takes the hidden
    // state as its sign that the command is off.
    ChangeDate_Btn->hide();
    desc->addWidget(ChangeDate_Btn);
    root->addLayout(desc);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFEditResidVajh::SpeedButton4Click);
    connect(ChangeDate_Btn, &QPushButton::clicked, this, &TFEditResidVajh::ChangeDate_BtnClick);

    // The counter-party.
    auto* party = new QFrame(this);
    party->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QGridLayout(party);
    LTarafTitle = ui::Named(new QLabel(pay ? QStringLiteral("مشخصات دريافت کننده (F7):") : QStringLiteral("مشخصات پرداخت کننده:"), party),
                            "LTarafTitle");
    Label12 = VajhValueLabel(party, "Label12", false);
    Label12->setMinimumWidth(220);
    Label19 = VajhValueLabel(party, "Label19", true);
    Label14 = VajhValueLabel(party, "Label14", false);
    Label27 = VajhValueLabel(party, "Label27", true);
    Label32 = VajhValueLabel(party, "Label32", true);
    pg->addWidget(LTarafTitle, 0, 0, 1, 6);
    pg->addWidget(new QLabel(QStringLiteral("نــــام :"), party), 1, 0);
    pg->addWidget(Label12, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("تلفن :"), party), 1, 2);
    pg->addWidget(Label19, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("کد حسابداري :"), party), 1, 4);
    pg->addWidget(Label27, 1, 5);
    pg->addWidget(new QLabel(QStringLiteral("آدرس :"), party), 2, 0);
    pg->addWidget(Label14, 2, 1, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("مقدار اعتبـار :"), party), 2, 4);
    pg->addWidget(Label32, 2, 5);
    pg->setColumnStretch(1, 1);
    root->addWidget(party);

    // The line commands, the tabs and the grid.
    LineBar = ui::Named(new QWidget(this), "LineBar");
    auto* bar = new QHBoxLayout(LineBar);
    bar->setContentsMargins(0, 0, 0, 0);
    BtnEditLine = ui::Named(new QPushButton(QStringLiteral(" اصلاح وجه = F4"), LineBar), "BtnEditLine");
    BtnDeleteLine = ui::Named(new QPushButton(QStringLiteral("حذف وجه =  F3 "), LineBar), "BtnDeleteLine");
    BtnNewLine = ui::Named(new QPushButton(QStringLiteral("ثبت وجه جديد = F2"), LineBar), "BtnNewLine");
    for (QPushButton* b : {BtnEditLine, BtnDeleteLine, BtnNewLine}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    connect(BtnNewLine, &QPushButton::clicked, this, &TFEditResidVajh::NewLine);
    connect(BtnDeleteLine, &QPushButton::clicked, this, &TFEditResidVajh::DeleteLine);
    connect(BtnEditLine, &QPushButton::clicked, this, &TFEditResidVajh::EditLine);
    // The averaging beside the line commands: open while a voucher is shown, also when viewing.
    BtnRas = ui::Named(new QPushButton(QStringLiteral("راس گيري =F5"), this), "BtnRas");
    BtnRas->setFocusPolicy(Qt::NoFocus);
    connect(BtnRas, &QPushButton::clicked, this, &TFEditResidVajh::Averaging);
    auto* commands = new QHBoxLayout;
    commands->addWidget(BtnRas);
    commands->addWidget(LineBar, 1);
    root->addLayout(commands);
    Tabs = ui::Named(new QTabBar(this), "Tabs");
    Tabs->addTab(QStringLiteral("Ctrl+1  نقدي"));
    Tabs->addTab(QStringLiteral("Ctrl+2  مدتي"));
    Tabs->addTab(QStringLiteral("Ctrl+3  عودت"));
    Tabs->addTab(pay ? QStringLiteral("Ctrl+4  وصولي") : QStringLiteral("Ctrl+4 کسر از کارت"));
    Tabs->setFocusPolicy(Qt::NoFocus);
    // Connected after the tabs are added: a QTabBar makes its first tab current and emits
    // currentChanged, which would call openLines while the form is still being built.
    connect(Tabs, &QTabBar::currentChanged, this, [this] { openLines(); });
    root->addWidget(Tabs);
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({
        {.field = QStringLiteral("V_ShDate"), .caption = QStringLiteral("تاريخ"), .width = 90},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره"), .width = 110},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("شرح"), .width = 300},
        {.field = QStringLiteral("Ch_Place"), .caption = QStringLiteral("محل"), .width = 100},
        {.field = QStringLiteral("AccName"), .caption = pay ? QStringLiteral("پرداخت از") : QStringLiteral("دريافت به"), .width = 180},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    Grid->SetDataSet(&MsLines);
    MsHeader.SetSQL(kCopyHeader);
    root->addWidget(Grid, 1);

    // The sums, the discount, the total and the net.
    auto* sums = new QGridLayout;
    // Each caption and value pair takes two grid columns: col 0 fills columns 0 and 1, col 3 fills
    // columns 6 and 7.
    auto sumLabel = [&](const QString& caption, const char* name, int col) {
        sums->addWidget(new QLabel(caption, this), 0, col * 2);
        QLabel* l = VajhValueLabel(this, name, true);
        sums->addWidget(l, 0, col * 2 + 1);
        return l;
    };
    LSumNaghd = sumLabel(QStringLiteral("نقدي :"), "LSumNaghd", 0);
    LSumCheqe = sumLabel(QStringLiteral("مدتي :"), "LSumCheqe", 1);
    LSumOdat = sumLabel(QStringLiteral("عودت :"), "LSumOdat", 2);
    LSumVosol = sumLabel(pay ? QStringLiteral("وصولي :") : QStringLiteral("اعتبار:"), "LSumVosol", 3);
    LSumCredit = LSumVosol;   // a receipt shows its card sum in the fourth place
    sums->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this), 1, 0);
    Label16 = VajhValueLabel(this, "Label16", true);
    sums->addWidget(Label16, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("سري رسيد وجه :"), this), 1, 2);
    Label4 = VajhValueLabel(this, "Label4", true);
    sums->addWidget(Label4, 1, 3);
    sums->addWidget(new QLabel(pay ? QStringLiteral("تخفيف در هنگام پرداخت وجه :") : QStringLiteral("تخفيف در هنگام دريافت وجه (F7):"), this),
                    2, 0);
    cxTakhfif = ui::Named(new ui::LatinEdit(this, 15, QStringLiteral("0-9")), "cxTakhfif");
    cxTakhfif->setLayoutDirection(Qt::LeftToRight);
    sums->addWidget(cxTakhfif, 2, 1);
    sums->addWidget(new QLabel(pay ? QStringLiteral("مبلغ نهايي که به حساب شخص اضافه مي شود :")
                                   : QStringLiteral("مبلغ نهايي که از حساب شخص کسر مي شود :"),
                               this),
                    2, 2, 1, 3);
    Ed_TotPrice = VajhValueLabel(this, "Ed_TotPrice", true);
    sums->addWidget(Ed_TotPrice, 2, 5);
    sums->addWidget(new QLabel(QStringLiteral("مبلغ خالص وجه دريافتي :"), this), 2, 6);
    Ed_VajhKhales = VajhValueLabel(this, "Ed_VajhKhales", true);
    sums->addWidget(Ed_VajhKhales, 2, 7);
    root->addLayout(sums);
    // textEdited comes from the user's typing and not from setText, so showing a discount read
    // from the database does not write it back.
    connect(cxTakhfif, &QLineEdit::textEdited, this, &TFEditResidVajh::writeDiscount);
    // Ties each label to a header column. The names have to exist in both header queries, since
    // the same labels show the issued voucher and its copy. The fourth place reads Sum_Vosol for a
    // payment and Sum_Credit for a receipt.
    SetTotals({{LSumNaghd, QStringLiteral("Sum_Naghd")}, {LSumCheqe, QStringLiteral("Sum_Cheqe")},
               {LSumOdat, QStringLiteral("Sum_Odat")}, {LSumVosol, pay ? QStringLiteral("Sum_Vosol") : QStringLiteral("Sum_Credit")},
               {Ed_TotPrice, QStringLiteral("Tot_Vajh")}, {Label16, QStringLiteral("Items_Vajh"), true}});

    // The commands.
    auto* buttons = new QHBoxLayout;
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "BtnBack");
    BtnEdit = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "BtnEdit");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "BtnCancel");
    BtnSave = ui::Named(new QPushButton(QStringLiteral("ذخيره  Ctrl+S"), this), "BtnSave");
    BtnPrint = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "BtnPrint");
    BtnPrintOptions = ui::Named(new QPushButton(QStringLiteral(" چاپ با تنظيمات"), this), "BtnPrintOptions");
    BtnPrintCheqe = ui::Named(new QPushButton(QStringLiteral("چاپ چک"), this), "BtnPrintCheqe");
    BtnPrintCheqe->setVisible(IsPayment());
    BtnRef = ui::Named(new QPushButton(QStringLiteral("سند دستی"), this), "BtnRef");
    // The manual-receipt details are edited on the copy, so the button waits for StartEdit to
    // enable it.
    BtnRef->setEnabled(false);
    buttons->addStretch(1);
    for (QPushButton* b : {BtnRef, BtnPrintCheqe, BtnPrintOptions, BtnPrint, BtnSave, BtnCancel, BtnEdit, BtnBack}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(BtnBack, &QPushButton::clicked, this, &TFEditResidVajh::CloseScreen);
    connect(BtnEdit, &QPushButton::clicked, this, &TFEditResidVajh::StartEdit);
    connect(BtnCancel, &QPushButton::clicked, this, &TFEditResidVajh::CancelVoucher);
    // The lambda drops the checked flag that clicked carries; connected directly, the flag would
    // arrive as the `print` argument.
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveReceiptCorrection(); });
    connect(BtnPrint, &QPushButton::clicked, this, &TFEditResidVajh::PrintClick);
    connect(BtnPrintOptions, &QPushButton::clicked, this, &TFEditResidVajh::PrintWithOptions);
    connect(BtnPrintCheqe, &QPushButton::clicked, this, &TFEditResidVajh::PrintCheque);
    connect(BtnRef, &QPushButton::clicked, this, &TFEditResidVajh::ShowRefPanel);

    // The manual-receipt panel, over the form's middle.
    auto* refFrame = ui::Named(new QFrame(this), "P_Refrence");
    refFrame->setFrameShape(QFrame::StyledPanel);
    refFrame->setFrameShadow(QFrame::Raised);
    P_Refrence = refFrame;
    {
        auto* outer = new QVBoxLayout(P_Refrence);
        auto* title = new QLabel(QStringLiteral("مشخصات رسيد دستي"), P_Refrence);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        outer->addWidget(title);
        auto* g = new QGridLayout;
        outer->addLayout(g);
        cx_RefNu = ui::Named(new QLineEdit(P_Refrence), "cx_RefNu");
        cx_RefNu->setMaxLength(30);
        cx_RefNot = ui::Named(new QLineEdit(P_Refrence), "cx_RefNot");
        cx_RefDate = ui::Named(new ui::SolarDateEdit(P_Refrence), "cx_RefDate");
        g->addWidget(new QLabel(QStringLiteral("شماره :"), P_Refrence), 0, 0);
        g->addWidget(cx_RefNu, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("تاريخ  :"), P_Refrence), 0, 2);
        g->addWidget(cx_RefDate, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("شرح  :"), P_Refrence), 1, 0);
        g->addWidget(cx_RefNot, 1, 1, 1, 3);
        BtnRefOk = ui::Named(new QPushButton(QStringLiteral("تائيد"), P_Refrence), "BtnRefOk");
        BtnRefCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), P_Refrence), "BtnRefCancel");
        auto* rb = new QHBoxLayout;
        rb->addStretch();
        rb->addWidget(BtnRefOk);
        rb->addWidget(BtnRefCancel);
        g->addLayout(rb, 2, 0, 1, 4);
        // Without a filled background the widgets under the panel would show through it.
        P_Refrence->setAutoFillBackground(true);
        P_Refrence->resize(440, 150);
        P_Refrence->hide();
        connect(BtnRefOk, &QPushButton::clicked, this, [this] { CloseRefPanel(true); });
        connect(BtnRefCancel, &QPushButton::clicked, this, [this] { CloseRefPanel(false); });
    }
    // QLabel has no double-click signal, so the name and the voucher number are watched through
    // eventFilter.
    Label12->installEventFilter(this);
    Label23->installEventFilter(this);
    Label23->setToolTip(QStringLiteral("دو بار کليک: مشاهده سند"));
    // Typing another number switches the commands off until Enter loads that voucher. Otherwise a
    // command could act on the voucher in FID while the box shows a different number.
    connect(Edit1, &QLineEdit::textEdited, this, &TFEditResidVajh::Edit1Change);
    SetVajhDialogs({.lists = TChequeListParent::EditResidVajh, .edit = true,
                    .giveBackTitle = pay ? kGiveBackTitlePayment : kGiveBackTitleReceiptEdit,
                    .cardCaption = QStringLiteral("کسر وجه از کارت اعتباري يا هديه")});
    // The copy's number is handed over by address, not by value: it is zero now, is set by
    // StartEdit, and goes back to zero after a save or in deleteCopy.
    SetCorrection({.number = Edit1, .save = BtnSave, .copy = &TmpEditVajhNumber, .question = kMsgEditVajhAskSave,
                   .saveNow = [this] { return SaveReceiptCorrection(); }, .store = TTmpStore::Money});
    // Enter in the number shows its voucher; Home, Page Down, Page Up and End the first, the
    // next, the previous and the last.
    SetEnterSteps({{Edit1, [this] { Edit1KeyDown(Qt::Key_Return, QApplication::keyboardModifiers()); }}});
    // The steps arrive as first, next, previous, last while Navigate counts first, previous, next,
    // last, so the middle two are swapped: step 1 becomes section 2 and step 2 becomes section 1.
    SetBrowse(Edit1, [this](int step) {
        static constexpr int kSection[] = {0, 2, 1, 3};
        Navigate(kSection[step]);
    });
    // While the manual-receipt panel shows, it takes the keys: Esc closes it, Enter moves on.
    const auto panel = [this] { return P_Refrence->isVisible(); };
    // Guards most of the shortcuts below, so that a key pressed while the panel is open does not
    // change the voucher behind it.
    const auto free = [this] { return !P_Refrence->isVisible(); };
    using M = TKeyMods;
    // Where a key is listed more than once, the narrower entry stands first: Escape for the open
    // panel before Escape for the form, Shift+F4 before F4 with any modifier, Ctrl+Shift+P before
    // Ctrl+P. Delete is also held back while the description box has the focus, so that deleting a
    // character there does not ask to cancel the voucher.
    SetKeys({{Qt::Key_Escape, M::Any, [this] { CloseRefPanel(false); }, panel},
             {Qt::Key_F2, M::Any, [this] { NewLine(); }, free},
             {Qt::Key_F3, M::Any, [this] { DeleteLine(); }, free},
             {Qt::Key_F4, M::Shift, [this] { ShowRefPanel(); }, free},
             {Qt::Key_F4, M::Any, [this] { EditLine(); }, free},
             {Qt::Key_F5, M::Any, [this] { Averaging(); }, free},
             {Qt::Key_F6, M::Ctrl, [this] { ShowRefPanel(); }, free},
             {Qt::Key_Insert, M::Any, [this] { StartEdit(); }, free},
             {Qt::Key_Delete, M::Any, [this] { CancelVoucher(); }, [this] { return !P_Refrence->isVisible() && !cxTextEdit1->hasFocus(); }},
             {Qt::Key_Escape, M::Any, [this] { BtnBack->click(); }},
             {Qt::Key_S, M::Ctrl, [this] { SaveReceiptCorrection(); }, [this] { return !P_Refrence->isVisible() && BtnSave->isEnabled(); }},
             DocumentShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P, [this] { PrintWithOptions(); }, free),
             {Qt::Key_P, M::Ctrl, [this] { PrintClick(); }, [this] { return !P_Refrence->isVisible() && BtnPrint->isEnabled(); }},
             {Qt::Key_1, M::Ctrl, [this] { Tabs->setCurrentIndex(0); }, free},
             {Qt::Key_2, M::Ctrl, [this] { Tabs->setCurrentIndex(1); }, free},
             {Qt::Key_3, M::Ctrl, [this] { Tabs->setCurrentIndex(2); }, free},
             {Qt::Key_4, M::Ctrl, [this] { Tabs->setCurrentIndex(3); }, free}});
    resize(960, 620);
    // Brings the new form to its empty state: clearVoucher blanks the figures and sets FID to 0,
    // Edit1Change switches the commands off.
    clearVoucher();
    Edit1Change();
}

TFEditResidVajh::~TFEditResidVajh()
{
    // A form created later may have put itself into liveForm, so the pointer is cleared only while
    // it still names this one.
    if (liveForm == this)
        liveForm = nullptr;
}

void TFEditResidVajh::FormShow()
{
    Edit1Change();
    TVajhWindow::FormShow();
}

// Opens a voucher as if its number had been typed and Enter pressed. setText does not emit
// textEdited, so Edit1Change has to be called here to leave the old voucher's state before the new
// one loads.
void TFEditResidVajh::ViewVajhNumber(qint64 number, Qt::KeyboardModifiers shift)
{
    Edit1->setText(QString::number(number));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return, shift);
}

// The no-voucher state: what is shown stays, every command on it is off.
void TFEditResidVajh::Edit1Change()
{
    // FID is left as it was. That is why handlers such as PrintClick, StartEdit and CancelVoucher
    // test their button's enabled state and not FID alone. showIssued and StartEdit also call this
    // method as a common starting point, and then enable what their own state allows.
    ChangeTempVajh = false;
    for (QWidget* w : {static_cast<QWidget*>(LineBar), static_cast<QWidget*>(BtnCancel), static_cast<QWidget*>(BtnEdit),
                       static_cast<QWidget*>(BtnSave), static_cast<QWidget*>(BtnPrint), static_cast<QWidget*>(cxTakhfif),
                       static_cast<QWidget*>(BtnRas), static_cast<QWidget*>(BtnPrintOptions),
                       static_cast<QWidget*>(BtnSanadPrint), static_cast<QWidget*>(BtnSanadView)})
        w->setEnabled(false);
    SpeedButton4->setEnabled(false);
    SpeedButton4->setText(QStringLiteral("..."));
    cxTextEdit1->setReadOnly(true);
    ChangeDate_Btn->hide();
}

// Loads the voucher whose number is in the box. It does nothing while the box is read-only, which
// is the case during a correction, or while it is empty. FID changes only after the header was
// found, so a failed query leaves the earlier number in place.
void TFEditResidVajh::Edit1KeyDown(int key, Qt::KeyboardModifiers)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || Edit1->isReadOnly() || Edit1->text().trimmed().isEmpty())
        return;
    bool ok = false;
    const int number = Edit1->text().trimmed().toInt(&ok);
    // Zero and negative numbers need the DeSodereSanad right. Text that is not an int, such as
    // \"12-3\", fails the conversion, passes this test and is refused by the next one.
    if (ok && number <= 0 && !UserAccess.DeSodereSanad) {
        ShowMsg(kMsgEditVajhBelowZero);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    if (!ok) {
        ShowMsg(kMsgEditVajhNotNumber);
        return;
    }
    {
        // FID still names the earlier voucher here. Without the blocker the tab change would call
        // openLines and read that voucher's lines again.
        const QSignalBlocker quiet(Tabs);
        Tabs->setCurrentIndex(0);
    }
    bool found = false;
    // MsHeader is put back on the stored query because it may still hold the copy's. The direction
    // is part of the key: a receipt and a payment can carry the same number.
    if (!TryDatabase(kWho, {}, [&] {
            MsHeader.Close();
            MsHeader.SetSQL(kStoredHeader);
            BindParams(MsHeader, {{QStringLiteral("Dir"), IsPayment() ? 1 : 0}, {QStringLiteral("Nu"), number}});
            MsHeader.Open();
            found = !MsHeader.IsEmpty();
        }))
        return;
    // An unknown number leaves nothing of the earlier voucher on screen: its copy, if there is
    // one, is deleted, the figures are blanked and the box is emptied for another try.
    if (!found) {
        ShowMsg(IsPayment() ? kMsgEditVajhNoPayment : kMsgEditVajhNoReceipt);
        deleteCopy();
        clearVoucher();
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    if (TmpEditVajhNumber > 0) {
        if (AskMsg(kMsgEditVajhAskSaveEarlier, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes) {
            deleteCopy();
            clearVoucher();
            return;
        }
    }
    FID = number;
    showIssued();
}

// Fills the form from the stored header, which must be open in MsHeader with a row, and sets the
// state for viewing. The account goes to AccCode as the party the voucher was issued with;
// ChangeCounterParty later compares the chosen account with it.
void TFEditResidVajh::showIssued()
{
    const QString account = MsHeader.FieldByName(u"Acc_TarafHesab").AsString().trimmed();
    AccCode = account;
    showCounterParty(account);
    Label9->setText(MsHeader.FieldByName(u"ShDate").IsNull() ? QStringLiteral("1300/00/00") : MsHeader.FieldByName(u"ShDate").AsString());
    cxTextEdit1->setText(MsHeader.FieldByName(u"Note_Vajh").AsString());
    Label23->setText(MsHeader.FieldByName(u"Nu_Sanad").AsString());
    SelectedRasideVajhLinkID = MsHeader.FieldByName(u"IdLinkNumber").AsFloat();
    IsResidForCnt = MsHeader.FieldByName(u"IsForCnt").AsBoolean();
    ShowTotals();
    // Switches everything off first, so that what follows names just the commands open for
    // viewing. Save, the discount and the line commands stay off until a correction.
    Edit1Change();
    BtnCancel->setEnabled(true);
    BtnEdit->setEnabled(true);
    BtnPrint->setEnabled(true);
    BtnPrintOptions->setEnabled(true);
    // The print needs the number of the accounting voucher, which the left join leaves empty when
    // there is none; the review needs the link instead. The two buttons can therefore differ.
    BtnSanadPrint->setEnabled(!Label23->text().trimmed().isEmpty());
    BtnSanadView->setEnabled(SelectedRasideVajhLinkID > 0);
    BtnRas->setEnabled(true);
    ResetPrintOption();
    ChangeDate_Btn->show();
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    // The first tab that has lines, in the order cash, cheques, given back, the fourth.
    static const char* const sums[] = {"Sum_Naghd", "Sum_Cheqe", "Sum_Odat", nullptr};
    // The null entry stands for the fourth sum, whose column depends on the direction. With cash 0
    // and cheques 500 the loop stops at i = 1 and the cheque tab opens; when the four sums are
    // zero the cash tab stays chosen.
    int first = 0;
    for (int i = 0; i < 4; ++i) {
        const char* s = sums[i] ? sums[i] : (IsPayment() ? "Sum_Vosol" : "Sum_Credit");
        if (MsHeader.FieldByName(QString::fromLatin1(s)).AsCurrency() != Currency(0)) {
            first = i;
            break;
        }
    }
    // The lines are opened once, by the explicit call. Relying on the signal would not do, since
    // currentChanged is not emitted when the chosen tab is already current.
    const QSignalBlocker quiet(Tabs);
    Tabs->setCurrentIndex(first);
    openLines();
}

// The figures beside the header's sums, of the issued voucher or of its copy (MsHeader
// holds either): the discount and the net amount.
void TFEditResidVajh::TotalsShown()
{
    // The net is the total less the discount: 1,000,000 with a discount of 50,000 shows 950,000.
    // The total itself is shown unreduced in Ed_TotPrice.
    const Currency total = HeaderMoney(u"Tot_Vajh");
    const Currency discount = HeaderMoney(u"Takhfif");
    {
        const QSignalBlocker quiet(cxTakhfif);
        cxTakhfif->setText(ui::DropZeroFraction(discount.ToPlainString()));
    }
    Ed_VajhKhales->setText(VajhMoneyText(total - discount));
}

// Shows the owner of an accounting code. If the lookup fails or finds nobody, the code still
// appears in Label27 while the default owner fills the other labels. Label27 is more than display:
// VajhParty returns its text as the voucher's account.
void TFEditResidVajh::showCounterParty(const QString& account)
{
    TAccountOwner p;
    TryDatabase(kWho, {}, [&] { p = AccountOwner(FDM1->MSConnection1, account); });
    Label27->setText(account);
    // Kept for NewLine, which passes it to the line dialog; it is empty when the account belongs
    // to no known owner.
    partyCode_ = p.kind == TAccountOwnerKind::None ? QString() : p.code;
    Label12->setText(p.name);
    Label19->setText(p.tel);
    Label14->setText(p.address);
    Label32->setText(p.credit.isEmpty() ? QString() : ui::GroupDigits(ui::DropZeroFraction(p.credit)));
}

// Turns the current tab into the line kind stored in V_kind. The first three tabs are kinds 0, 1
// and 2. The fourth is kind 3 for a payment but kind 4, the card deduction, for a receipt.
int TFEditResidVajh::lineKind() const { return Tabs->currentIndex() == 3 && !IsPayment() ? 4 : Tabs->currentIndex(); }

// Reads the lines of the current tab into the grid, from the copy while one exists and from the
// issued voucher otherwise. With neither there is nothing to read and the grid stays as it is.
void TFEditResidVajh::openLines()
{
    if (FID == 0 && TmpEditVajhNumber == 0)
        return;
    const bool copy = TmpEditVajhNumber > 0;
    TryDatabase(kWho, {}, [&] {
        MsLines.Close();
        MsLines.SetSQL(copy ? VajhLinesSql(IsPayment()) : storedLinesSql(IsPayment()));
        // Id means two things: the copy's id for the temporary lines and the voucher number for
        // the stored ones. A number is unique only within its direction, so the stored query needs
        // Dir as well.
        TRecord args{{QStringLiteral("Id"), copy ? TmpEditVajhNumber : FID}, {QStringLiteral("Kind"), QString::number(lineKind())}};
        if (!copy)
            args.Set(QStringLiteral("Dir"), IsPayment() ? 1 : 0);
        BindParams(MsLines, args);
        MsLines.Open();
    });
}

// F5: the averaging form on its cheque page with the lines of the issued voucher, or of its
// copy while correcting (cash, cheques, given back and assigned; card deductions left out).
void TFEditResidVajh::Averaging()
{
    // F5 reaches this method without the button, so the button's state is tested here too.
    if (!BtnRas->isEnabled())
        return;
    OpenDueDateAveraging(this, {.page = TDueAveragingPage::Cheques, .rows = dueRows()});
}

// Blanks the voucher on screen and forgets its number. The copy is not touched: a caller that
// gives up a correction calls deleteCopy first, as Edit1KeyDown does.
void TFEditResidVajh::clearVoucher()
{
    Label4->clear();
    MsLines.Close();
    for (QLabel* l : {Label23, Label16, Label12, Label19, Label14, Label27, Label32})
        l->clear();
    for (QLabel* l : {LSumNaghd, LSumCheqe, LSumOdat, LSumVosol, Ed_TotPrice, Ed_VajhKhales})
        l->setText(QStringLiteral("0"));
    cxTakhfif->setText(QStringLiteral("0"));
    cxTextEdit1->clear();
    Label9->setText(QStringLiteral("1300/00/00"));
    FID = 0;
}

// Tells whether the issued voucher may still be cancelled or corrected. A failed read counts as
// no. With `messages` false it refuses silently, which ViewSanad uses to decide whether its dialog
// allows editing.
bool TFEditResidVajh::CanChangeVoucher(int number, bool messages)
{
    TVajhChangeState state;
    if (!TryDatabase(kWho, {}, [&] { state = ReadVajhChangeState(number); }))
        return false;
    if (state.fixedVoucher) {
        if (messages)
            ShowMsg(kMsgEditVajhFixed);
        return false;
    }
    // Code 1 is the one answer that allows the change. The other codes refuse, with a text of its
    // own for -5 and a common text for the rest.
    if (state.code == 1)
        return true;
    if (messages)
        ShowMsg(state.code == -5 ? kMsgEditVajhBranch : kMsgEditVajhUsed);
    return false;
}

// Moves to the first, previous, next or last voucher of this direction and opens it. The read-only
// number box blocks it during a correction, so the copy cannot be left behind by the Home, End and
// page keys.
void TFEditResidVajh::Navigate(int section)
{
    if (Edit1->isReadOnly())
        return;
    QList<int> numbers;
    if (!TryDatabase(kWho, {}, [&] {
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT Nu_Vajh FROM dbo.H_Vajh WHERE Type_Vajh = $1 AND Nu_Vajh > 0 ORDER BY Nu_Vajh"),
                {IsPayment() ? 1 : 0});
            for (const auto& row : r.rows)
                numbers << row.first().toInt();
        }) ||
        numbers.isEmpty())
        return;
    // Among 3, 5 and 9 with 5 current, previous gives 3 and next gives 9. The first loop runs
    // upwards and keeps the last number below the current one; the second runs downwards and keeps
    // the last one above it. At either end the target stays on the end voucher. An empty box
    // counts as 0, so next then gives 3.
    const int current = Edit1->text().trimmed().toInt();
    int target = numbers.first();
    if (section == 3)
        target = numbers.last();
    else if (section == 1) {
        for (int n : numbers)
            if (n < current)
                target = n;
    } else if (section == 2) {
        target = numbers.last();
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
            if (*it > current)
                target = *it;
    }
    ViewVajhNumber(target, Qt::NoModifier);
}

// The common gate for cancelling, correcting and rewriting the description: first the year, then
// the user's right in this direction. It shows the reason itself, so a caller just returns on
// false. The date change has a right of its own and does not come through here.
bool TFEditResidVajh::mayChange(TypeAmaliat right)
{
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return false;
    }
    if (!DocKind().userRights().Has(right)) {
        ShowRefusal(TRefusal::Operation);
        return false;
    }
    return true;
}

void TFEditResidVajh::CancelVoucher()
{
    if (!BtnCancel->isEnabled() || FID == 0)
        return;
    if (!mayChange(FA_Del))
        return;
    // The user is asked before the server is, so a No costs no query.
    if (!AskYesNo(kMsgEditVajhAskCancel) || Edit1->text().trimmed().isEmpty() || !CanChangeVoucher(FID, true))
        return;
    const TOpResult r = RunOperation(VajhCancelOperation(IsPayment()), TRecord{{QStringLiteral("Nu_Vajh"), FID}}, kWho);
    // Code -5 closes the screen just as a success does. On the refusals from -4 upwards the form
    // stays open and the focus returns to the number.
    if (r.Ok() || r.code == -5) {
        CloseScreen();
        return;
    }
    if (r.kind == TOpResult::Refused && r.code >= -4)
        Edit1->setFocus();
}

// Starts a correction: the server copies the voucher into the temporary tables and the form
// changes over to that copy. The issued voucher stays as it is until SaveReceiptCorrection. Year,
// right and the voucher's own state are tested before the copy is made, so a refusal leaves no
// copy behind.
void TFEditResidVajh::StartEdit()
{
    if (!BtnEdit->isEnabled() || FID == 0)
        return;
    if (!mayChange(FA_Edit))
        return;
    if (!CanChangeVoucher(FID, true))
        return;
    const TOpResult r = RunOperation(VajhCopyOperation(IsPayment()),
                                     TRecord{{QString::fromLatin1(IsPayment() ? "Nu_PVajh" : "Nu_DVajh"), FID}}, kWho);
    if (!r.Ok()) {
        clearVoucher();
        Edit1->setFocus();
        return;
    }
    // From this assignment on, openLines, dueRows and PrintCheque read the copy, so it has to come
    // before the refresh below.
    TmpEditVajhNumber = r.code;
    Label4->setText(QString::number(TmpEditVajhNumber));
    CanSelectGuy = true;
    // Reads the header and the lines again from the copy. It must run before Edit1Change and the
    // lines after it, which set the state of the widgets for editing.
    RefreshVajhLines();
    Edit1Change();
    ChangeTempVajh = false;
    ShowMsg(kMsgEditVajhEditNow);
    for (QPushButton* b : {NavFirst, NavPrior, NavNext, NavLast})
        b->setEnabled(false);
    // A read-only number keeps FID fixed for the whole correction; the save needs it to name the
    // voucher that the copy replaces.
    Edit1->setReadOnly(true);
    LineBar->setEnabled(true);
    // A voucher with IsForCnt set keeps its discount: the box stays off, and writeDiscount tests
    // that state too.
    cxTakhfif->setEnabled(!IsResidForCnt);
    BtnEdit->setEnabled(false);
    // Nothing has changed yet, so there is nothing to save and print. markChanged enables both
    // print buttons together with Save, and by then their captions already say that they save
    // first.
    BtnPrint->setEnabled(false);
    BtnPrintOptions->setEnabled(false);
    BtnPrint->setText(QStringLiteral("ذخيره و چاپ"));
    BtnPrintOptions->setText(QStringLiteral("ذخيره و چاپ با تنظيمات"));
    BtnSanadPrint->setEnabled(false);
    BtnSanadView->setEnabled(false);
    BtnRef->setEnabled(true);
    // The bold name and the hand cursor only hint that a double click works; ChangeCounterParty
    // tests the flag again.
    if (HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        // The name may be double-clicked for another counter-party.
        Label12->setCursor(Qt::PointingHandCursor);
        QFont bold = Label12->font();
        bold.setBold(true);
        Label12->setFont(bold);
    }
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
}

void TFEditResidVajh::PrintClick()
{
    if (!BtnPrint->isEnabled() || FID == 0)
        return;
    // An enabled Save means that the copy holds unsaved changes. They are saved first and the
    // print follows from the save, so the paper shows the voucher as it is stored.
    if (BtnSave->isEnabled())
        SaveReceiptCorrection(true);
    else
        PrintVoucher(FID);
}

// The settings of a plain print: no options asked, the company's letterhead setting, no averaging.
void TFEditResidVajh::ResetPrintOption() { PrintOption = {false, CompanyOptions().Co_HeaderV, false}; }

// Collects the date and amount of each line for the averaging form and the averaged print. Kind 4,
// the card deduction, is left out. The stored lines hold the Solar date as text, while the copy's
// date is converted by dbo.pdate, so both give V_ShDate in the same form.
QList<TDueAveragingRow> TFEditResidVajh::dueRows()
{
    const bool copy = TmpEditVajhNumber > 0;
    QList<TDueAveragingRow> rows;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(copy ? QStringLiteral("SELECT dbo.pdate(d.V_Date) AS V_ShDate, d.V_Price FROM dbo.TmpDVajh d "
                                       "WHERE d.V_Id = :Id AND d.V_kind <> '4' ORDER BY d.V_kind, d.V_SysNo")
                      : QStringLiteral("SELECT d.V_ShDate, d.V_Price FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh "
                                       "WHERE v.Nu_Vajh = :Id AND v.Type_Vajh = :Dir AND d.V_kind <> '4' "
                                       "ORDER BY d.V_kind, d.V_SysNo"));
        TRecord args{{QStringLiteral("Id"), copy ? TmpEditVajhNumber : FID}};
        if (!copy)
            args.Set(QStringLiteral("Dir"), IsPayment() ? 1 : 0);
        BindParams(q, args);
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.append({q.FieldByName(u"V_ShDate").AsString(), q.FieldByName(u"V_Price").AsCurrency()});
    });
    return rows;
}

void TFEditResidVajh::PrintVoucher(int number)
{
    // No rows, or amounts that sum to zero: both texts empty.
    const bool raas = PrintOption.HavePrintOption && PrintOption.DoPrintRaas;
    // The rows are read only when averaging was asked for. The receipt's date, as Label9 shows it,
    // goes along with them.
    PrintVajhVoucher(number, PrintOption, raas ? dueRows() : QList<TDueAveragingRow>{}, Label9->text().trimmed(), false);
}

// Print with settings: the letterhead and the averaging asked, then the print (saving first
// while a correction waits); the settings then go back to what a shown voucher has.
void TFEditResidVajh::PrintWithOptions()
{
    if (!BtnPrintOptions->isEnabled() || FID == 0)
        return;
    bool header = true, raas = true;   // both offered ticked
    if (EditResidPrintOptions(this, header, raas)) {
        PrintOption = {true, header, raas};
        if (BtnSave->isEnabled())
            SaveReceiptCorrection(true);
        else
            PrintVoucher(FID);
    }
    // Runs after a cancelled dialog as well, so the choices made for one print do not carry over
    // to the next plain one.
    ResetPrintOption();
}

// The accounting voucher's articles ("FactorSanad": the link, kind 5 or 6, the number).
void TFEditResidVajh::PrintSanad()
{
    // The accounting articles belong to the issued voucher, so there is no print while a
    // correction is open.
    if (!BtnSanadPrint->isEnabled() || TmpEditVajhNumber > 0 || Label23->text().trimmed().isEmpty())
        return;
    // The values are copied into locals and captured by value, so the report can be filled without
    // reading the form's fields again.
    const qint64 link = qint64(SelectedRasideVajhLinkID);
    const int kind = IsPayment() ? 6 : 5;
    const int number = FID;
    const QString voucher = Label23->text().trimmed();
    TIssuePrint p;
    p.group = QStringLiteral("FactorSanad");
    p.header = CompanyOptions().Co_HeaderV;
    p.fill = [=](report::Report& r) {
        r.SetVariable(QStringLiteral("LinkId"), QString::number(link));
        r.SetVariable(QStringLiteral("ActionNu"), number);
        r.SetVariable(QStringLiteral("ActionKind"), kind);
        r.SetVariable(QStringLiteral("Num"), voucher);
    };
    PrintIssuedDocument(this, p);
}

void TFEditResidVajh::ViewSanad()
{
    if (SelectedRasideVajhLinkID <= 0 || FID == 0)
        return;
    TFReviewActionSanad dlg(this);
    // The voucher's own right of the direction, a year that takes changes and a voucher
    // that may still change (without messages).
    dlg.CanEditSanad = (IsPayment() ? UserAccess.FGM_PV_ChangeSanad : UserAccess.FGM_DV_ChangeSanad) &&
                       YearTakesChanges(TYearWork::Vouchers) && CanChangeVoucher(FID, false);
    // The review is given the same action kinds as the print: 6 for a payment, 5 for a receipt.
    dlg.Show_ReViewActionSanad(IsPayment() ? 6 : 5, FID, SelectedRasideVajhLinkID);
}

// A paid cheque on its bank's layout: the line's amount and date from the copy while
// editing, so an unsaved change is what prints.
void TFEditResidVajh::PrintCheque()
{
    // Works on the current row of the cheque tab (kind 1) of a payment. The other tabs hold no
    // cheque to print.
    if (!IsPayment() || lineKind() != 1 || !MsLines.Active() || MsLines.IsEmpty())
        return;
    const bool copy = TmpEditVajhNumber > 0;
    QString bank;
    TryDatabase(kWho, {}, [&] {
        // V_SysNo identifies a row within the table that the grid is showing, so the lookup has to
        // use the same table: the copy's lines during a correction, the stored ones otherwise. If
        // it finds nothing, the bank account stays empty and printing goes on.
        const auto rows = FDM1->MSConnection1
                              .Execute(copy ? QStringLiteral("SELECT Ch_P_AccBank FROM dbo.TmpDVajh WHERE V_SysNo = $1")
                                            : QStringLiteral("SELECT Ch_P_AccBank FROM dbo.D_Vajh WHERE V_SysNo = $1"),
                                       {MsLines.FieldByName(u"V_SysNo").AsLargeInt()})
                              .rows;
        if (!rows.isEmpty())
            bank = rows.first().value(0).toString().trimmed();
    });
    PrintPaidCheque(this, {.sysNo = MsLines.FieldByName(u"V_SysNo").AsLargeInt(),
                           .temporary = copy,
                           .bankAccount = bank,
                           .payee = Label12->text(),
                           .party = Label12->text(),
                           .due = MsLines.FieldByName(u"V_ShDate").AsString()});
}

// The description of the shown voucher: the first click opens the box, the second writes
// it (the edit right and a year that takes voucher changes, as the server asks too).
void TFEditResidVajh::SpeedButton4Click()
{
    if (!SpeedButton4->isEnabled() || FID == 0)
        return;
    // The read-only flag tells which of the two clicks this is. The right and the year are tested
    // at the second, when something is about to be written.
    if (cxTextEdit1->isReadOnly()) {
        cxTextEdit1->setReadOnly(false);
        cxTextEdit1->setFocus();
        SpeedButton4->setText(QStringLiteral("ذخيره"));
        return;
    }
    if (!mayChange(FA_Edit))
        return;
    const QString note = cxTextEdit1->text().trimmed();
    // When the write is refused the box stays open with the typed text, so the user can try again
    // or change it.
    if (RunOperation(kWriteNote, TRecord{{QStringLiteral("Nu_Vajh"), FID}, {QStringLiteral("Note"), note}}, kWho).Ok()) {
        cxTextEdit1->setReadOnly(true);
        SpeedButton4->setText(QStringLiteral("..."));
    }
}

// The date of the shown voucher: its own right, a year that takes voucher changes, a date
// inside the fiscal year; a date more than two days ahead asks first.
void TFEditResidVajh::ChangeDate_BtnClick()
{
    if (ChangeDate_Btn->isHidden() || FID == 0)
        return;
    // Changing the date has its own right for each direction, apart from the general edit right
    // that mayChange tests.
    if (!(IsPayment() ? UserAccess.FGM_PV_ChangeDate : UserAccess.FGM_DV_ChangeDate)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    QString text = Label9->text();
    if (!InputQueryDate(Label9->font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ رسيد وجه را وارد نماييد"), text))
        return;
    text = text.trimmed();
    if (!IsValidFarsiDate(text))
        return;
    const QDate date = FarsiStrToDate(text);
    // The refusal arrives as a message text. It is compared with the two known texts so that the
    // user sees the wording for a receipt instead.
    const QString outside = VoucherDateRefusal(date);
    if (outside == kMsgBeforeYear) {
        ShowMsg(kMsgVajhBeforeYear);
        return;
    }
    if (outside == kMsgAfterYear) {
        ShowMsg(kMsgVajhAfterYear);
        return;
    }
    // The limit is exclusive: a date two days ahead passes without a question, three days ahead
    // asks first.
    if (date > QDate::currentDate().addDays(2) && AskMsg(kMsgEditVajhAskFuture, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The label follows only a successful write. Label9 is also the date offered to a new line and
    // the date given to the averaged print, so it has to agree with the stored one.
    if (RunOperation(kWriteDate, TRecord{{QStringLiteral("Nu_Vajh"), FID}, {QStringLiteral("Tarikh"), QDateTime(date, QTime(0, 0))}}, kWho)
            .Ok())
        Label9->setText(DateToFarsiStr(date));
}

// Reads the copy again after a change, the header first and then the lines of the current tab. The
// query is set each time because Edit1KeyDown leaves MsHeader on the stored header. Without a copy
// it does nothing.
void TFEditResidVajh::RefreshVajhLines()
{
    if (TmpEditVajhNumber == 0)
        return;
    MsHeader.SetSQL(kCopyHeader);
    ReadTotals();
    openLines();
}

// Records that the copy now differs from the issued voucher. Enabling Save is part of that record:
// PrintClick and PrintWithOptions read the button's state to decide whether to save before
// printing.
void TFEditResidVajh::markChanged()
{
    ChangeTempVajh = true;
    for (QPushButton* b : {BtnSave, BtnPrint, BtnPrintOptions})
        b->setEnabled(true);
}

// Runs on each edit of the discount box and stores the value in the copy at once. Text that does
// not parse as an amount counts as zero. The refresh then shows the total and the net that belong
// to the new discount.
void TFEditResidVajh::writeDiscount()
{
    if (TmpEditVajhNumber == 0 || !cxTakhfif->isEnabled())
        return;
    const Currency value = Currency::Parse(cxTakhfif->text().trimmed()).value_or(Currency());
    if (WriteVajhDiscount(value)) {
        markChanged();
        RefreshVajhLines();
    }
}

QString TFEditResidVajh::VajhParty() const { return Label27->text(); }

void TFEditResidVajh::VajhLineStored(TMoneyLine)
{
    // A line reported here was stored, so the copy is marked as changed without comparing its
    // totals as NewLine does for kinds 2 and up.
    markChanged();
    RefreshVajhLines();
}

void TFEditResidVajh::NewLine()
{
    if (!LineBar->isEnabled() || TmpEditVajhNumber == 0)
        return;
    // A give-back, an assignment or a card deduction is stored by its own dialog: the copy
    // counts as changed when its lines did.
    const auto snapshot = [this] {
        // The number of items and the total together form the fingerprint: \"2|1000000\" before
        // and \"3|1500000\" after means that a line was added. Without an open header the text is
        // empty.
        return HasHeader() ? MsHeader.FieldByName(u"Items_Vajh").AsString() + u'|' + MsHeader.FieldByName(u"Tot_Vajh").AsString()
                           : QString();
    };
    const QString before = snapshot();
    // The kind of the current tab decides which dialog opens, and is cast straight to TMoneyLine,
    // so that enum has to keep the numbering of lineKind.
    const int kind = lineKind();
    if (OpenVajhLine(TMoneyLine(kind), {.date = Label9->text(), .partyName = Label12->text(), .partyCode = partyCode_})
        && kind >= 2 && snapshot() != before)
        markChanged();
}

void TFEditResidVajh::DeleteLine()
{
    if (!LineBar->isEnabled() || TmpEditVajhNumber == 0)
        return;
    // Only a deletion that took place marks the copy as changed, while the lines are read again in
    // either case.
    if (DeleteMoneyLine(TmpEditVajhNumber, MsLines, kMsgVajhAskDeleteLine))
        markChanged();
    RefreshVajhLines();
}

void TFEditResidVajh::EditLine()
{
    if (!LineBar->isEnabled() || TmpEditVajhNumber == 0 || !MsLines.Active() || MsLines.IsEmpty())
        return;
    // The line is found by its V_SysNo in the open rows, which are the copy's during a correction.
    // NuVajh still carries the issued voucher's number, not the copy's id.
    TEditVajhOpen o{.EditVajhKind = EditVajh::EV_Eslah, .payment = IsPayment(),
                    .SelectedEditRecordNumber = MsLines.FieldByName(u"V_SysNo").AsLargeInt(), .NuVajh = QString::number(FID),
                    .AccName_Taraf = Label12->text()};
    if (EditVajhLine(this, o)) {
        markChanged();
        RefreshVajhLines();
    }
}

// Checks the copy, has the server correct the issued voucher from it, prints if asked and closes
// the form. It returns true only after a successful correction. On false the copy and its number
// remain, so the user can go on editing and save again.
bool TFEditResidVajh::SaveReceiptCorrection(bool print)
{
    if (TmpEditVajhNumber == 0)
        return false;
    // Reads the copy again first, so that the checks below judge what the database holds and not
    // figures shown earlier.
    RefreshVajhLines();
    if (HasHeader() && !HoldsMoney()) {
        ShowMsg(kMsgEditVajhNothing);
        Grid->setFocus();
        CanSelectGuy = false;
        return false;
    }
    if (MsHeader.FieldByName(u"Acc_TarafHesab").AsString().trimmed().isEmpty()) {
        ShowMsg(kMsgEditVajhNoParty);
        return false;
    }
    // A payment is tested further against the database: one row from the function is enough to
    // refuse the save. A failed query stops the save too, as the answer is then unknown.
    if (IsPayment()) {
        bool negative = false;
        if (!TryDatabase(kWho, {}, [&] {
                negative = !FDM1->MSConnection1
                                .Execute(QStringLiteral("SELECT 1 FROM dbo.LessVNaghd_OC_PVajh($1, $2) LIMIT 1"),
                                         {TmpEditVajhNumber, FID})
                                .rows.isEmpty();
            }))
            return false;
        if (negative) {
            ShowMsg(kMsgEditVajhNegative);
            return false;
        }
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ShowMsg(kMsgVajhNoNumber);
        Edit1->setFocus();
        CanSelectGuy = false;
        return false;
    }
    const TOpResult r = RunOperation(VajhCorrectionOperation(IsPayment()),
                                     TRecord{{QStringLiteral("TmpId"), TmpEditVajhNumber}, {QStringLiteral("Nu_Vajh"), FID}}, kWho);
    if (!r.Ok()) {
        CanSelectGuy = false;
        // Sends the user to where the refusal can be dealt with: the lines when the copy is empty
        // (-3), the number for -1, -2 and -4, and the way out for the rest.
        if (r.code == -3)
            Grid->setFocus();
        else if (r.code == -1 || r.code == -2 || r.code == -4)
            Edit1->setFocus();
        else
            BtnBack->setFocus();
        return false;
    }
    ShowMsg(QStringLiteral("رسيد وجه مورد نظر اصلاح شد\rشماره سند  = ") + r.out.Value(QStringLiteral("Sg_Nu_Sanad")).toString() +
            QStringLiteral("\rشماره رسيد وجه  =  ") + r.out.Value(QStringLiteral("Nu_Vajh")).toString());
    ChangeTempVajh = false;
    // Has to come before the print: dueRows would otherwise look for the lines under the copy's
    // id, and not under FID in the stored tables. It also leaves no open copy by the time the form
    // closes.
    TmpEditVajhNumber = 0;   // the copy is gone with the correction
    Label4->clear();
    BtnSave->setEnabled(false);
    // Printing comes before closing, because PrintVoucher still reads the date label and the print
    // settings of this form.
    if (print)
        PrintVoucher(FID);
    CloseScreen();
    return true;
}

// The counter-party of the copy: the picker on the parties (buyers for a receipt, sellers
// for a payment); the copy's header takes the account, the save writes it to the lines.
void TFEditResidVajh::ChangeCounterParty()
{
    if (TmpEditVajhNumber == 0)
        return;
    // Both conditions are needed: the user's group flag, and CanSelectGuy, which StartEdit sets
    // and several refused saves clear.
    if (!HasGroupWorkFlag(GW_CanChangeTarafFactor) || !CanSelectGuy) {
        ShowMsg(QStringLiteral("شما دسترسي براي تغيير طرف رسيد وجه را نداريد."));
        return;
    }
    // A voucher without money changes its party without a question; once there is a total, the
    // user confirms first.
    if (HeaderMoney(u"Tot_Vajh") != Currency() && !AskYesNo(QStringLiteral("آيا ميخواهيد طرف مقابل رسيد وجه را تغيير دهيد؟")))
        return;
    if (!ChooseDocumentParty({}) || !Party.Chosen())
        return;
    const QString account = Party.account.trimmed();
    // The labels change only after the copy's header has taken the account, so the screen does not
    // show a party that was not stored.
    if (!WriteVajhParty(account))
        return;
    showCounterParty(account);
    RefreshVajhLines();
    // AccCode is the account the voucher was issued with. Choosing that same party again does not
    // count as a change by itself.
    if (account != AccCode)
        markChanged();
}

// Opens the manual-receipt panel with the details stored in the copy. If they cannot be read, the
// boxes keep what they held before.
void TFEditResidVajh::ShowRefPanel()
{
    if (!BtnRef->isEnabled() || TmpEditVajhNumber == 0)
        return;
    TryDatabase(kWho, {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT RefNu, RefNote, RefShDate FROM dbo.TmpHVajh WHERE Id_Vajh = $1"),
                                       {TmpEditVajhNumber})
                              .rows;
        if (!rows.isEmpty()) {
            cx_RefNu->setText(rows.first().value(0).toString().trimmed());
            cx_RefNot->setText(rows.first().value(1).toString().trimmed());
            cx_RefDate->SetDate(rows.first().value(2).toString().trimmed());
        }
    });
    // Disabling the form's other direct children makes the panel act as a modal box without a
    // dialog of its own. Child windows are skipped, since isWindow() is true for them.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != P_Refrence && !w->isWindow())
            w->setEnabled(false);
    ui::CentreInParent(P_Refrence);
    P_Refrence->show();
    P_Refrence->raise();
    cx_RefNu->setFocus();
}

// Closes the panel, and with `write` stores its three fields in the copy first. Escape and the
// cancel button pass false, and the typed text is then not written.
void TFEditResidVajh::CloseRefPanel(bool write)
{
    if (write) {
        const QString date = cx_RefDate->Date();
        // A date that is missing or not a valid Solar date is passed on as empty text and does not
        // stop the write.
        const TRecord rec{{QStringLiteral("RefNu"), cx_RefNu->text().trimmed()},
                          {QStringLiteral("RefNote"), cx_RefNot->text().trimmed()},
                          {QStringLiteral("RefShDate"), !date.isEmpty() && IsValidFarsiDate(date) ? date : QString()},
                          {QStringLiteral("TmpId"), TmpEditVajhNumber}};
        // On a refused write the panel stays open with what was typed, and the rest of the form
        // stays disabled behind it.
        if (!RunOperation(kWriteCopyRef, rec, kWho).Ok())
            return;
        markChanged();
    }
    P_Refrence->hide();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != P_Refrence && !w->isWindow())
            w->setEnabled(true);
    // What the editing state keeps off stays off.
    for (QPushButton* b : {NavFirst, NavPrior, NavNext, NavLast, BtnEdit, BtnSanadPrint, BtnSanadView})
        b->setEnabled(false);
    Grid->setFocus();
}

bool TFEditResidVajh::eventFilter(QObject* o, QEvent* e)
{
    // The party can be changed on the copy alone, so a double click while viewing falls through to
    // the base class. Returning true ends the handling of the event here.
    if (o == Label12 && e->type() == QEvent::MouseButtonDblClick && TmpEditVajhNumber > 0) {
        ChangeCounterParty();
        return true;
    }
    if (o == Label23) {
        // The accounting voucher's review while a voucher is shown and not being edited.
        if (e->type() == QEvent::MouseButtonDblClick && TmpEditVajhNumber == 0 && BtnSanadView->isEnabled()) {
            ViewSanad();
            return true;
        }
        // The link look appears only while the review can be opened, but leaving the label removes
        // it in any case, so it does not linger when the button is disabled in between.
        if (e->type() == QEvent::Enter && BtnSanadView->isEnabled())
            Label23->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-decoration: underline"));
        else if (e->type() == QEvent::Leave)
            Label23->setStyleSheet({});
    }
    return TVajhWindow::eventFilter(o, e);
}

void TFEditResidVajh::resizeEvent(QResizeEvent* e)
{
    // No layout moves the panel, so it is centred again after each resize. The pointer is tested
    // because a resize can arrive before the panel exists.
    TVajhWindow::resizeEvent(e);
    if (P_Refrence)
        ui::CentreInParent(P_Refrence);
}

// Gives up the correction: removes the copy's header row and forgets its id. The id is zeroed
// whatever the operation returns, so the form goes back to reading the issued voucher.
void TFEditResidVajh::deleteCopy()
{
    if (TmpEditVajhNumber == 0)
        return;
    RunOperation(kDeleteCopy, TRecord{{QStringLiteral("TmpId"), TmpEditVajhNumber}}, kWho);
    TmpEditVajhNumber = 0;
    Label4->clear();
}

void TFEditResidVajh::closeEvent(QCloseEvent* e)
{
    // The base class decides first whether the window may close. The opener is enabled again only
    // if the event was accepted; after a refused close this form is still open and the opener
    // stays as it was.
    TVajhWindow::closeEvent(e);
    if (e->isAccepted() && opener_)
        opener_->setEnabled(true);
}

// ---------------------------------------------------------------------------------------

void RegisterEditResidVajhScreen()
{
    using T = Type_EditResidVajh;
    // Four opening names lead to the one form, two for each direction; the stored argument is what
    // tells a receipt from a payment.
    RegisterScreen<TFEditResidVajh, TEditResidVajhOpen>(
        QStringLiteral("TFEditResidVajh"), {{"Edit_DaryafteVajh", {.Selected_Edit_ResidVajh = T::E_R_DV}},
                                            {"Edit_PardakhteVajh", {.Selected_Edit_ResidVajh = T::E_R_PV}},
                                            {"ArticleSource_NuMoney_D", {.Selected_Edit_ResidVajh = T::E_R_DV}},
                                            {"ArticleSource_NuMoney_P", {.Selected_Edit_ResidVajh = T::E_R_PV}}});
}
