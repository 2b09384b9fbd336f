/*
 * Builds a dialog that gathers opening cheques, received or paid, as lines of a temporary document
 * in TmpHVajh and TmpDVajh, and turns that into an issued one. The constructor starts the first
 * document; the first showing then reads the counter-account and writes it to that header.
 * TmpVajhID ties the parts together: the two queries, the saving of lines and the issue record use
 * it, and StartOpeningDocument replaces it after a successful issue. A stored, changed or deleted
 * line ends in RefreshVajhLines, so the grid and totals come from the database. Closing the dialog
 * deletes the temporary header still open.
 */
#include "treasury/UBYearCheqe.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UEditVajh.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhModati.h"
#include "treasury/UVajhNaghd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FBYearCheqe");

// Run from two places, both after a test that the account is not empty: showEvent, for the
// document made in the constructor, and StartOpeningDocument, for those made later.
const TOperation kWriteOpeningParty{
    .statement = "UPDATE dbo.TmpHVajh SET Acc_TarafHesab = :Taraf WHERE Id_Vajh = :TmpId",
    .args = {OrNull("Taraf"), "TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};
// Not run directly: Issue hands it over as the prepare step, and its values come from the record
// built at the end of Issue. Tarikh arrives as ISO text, which the CAST turns into a timestamp.
const TOperation kWriteOpeningHeader{
    .statement = "UPDATE dbo.TmpHVajh SET Tarikh_Vajh = CAST(:Tarikh AS timestamp), Note_Vajh = :Note "
                 "WHERE Id_Vajh = :TmpId",
    .args = {"Tarikh", OrNull("Note"), "TmpId"},
};
// The V_Id condition ties the delete to the current temporary document, so a V_SysNo that belongs
// to another one removes nothing.
const TOperation kDeleteOpeningLine{
    .preset = TOpPreset::Delete,
    .statement = "DELETE FROM dbo.TmpDVajh WHERE V_SysNo = :V_SysNo AND V_Id = :TmpId",
    .args = {"V_SysNo", "TmpId"},
    .changes = {QStringLiteral("TmpDVajh")},
};
// Used by discard() for a document that was started but not issued.
const TOperation kDeleteOpeningTemp{
    .statement = "DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = :TmpId",
    .args = {"TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};

// The buttons take no focus, so a click leaves the cursor in the box or grid where the user was
// working.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

// The value reads left to right inside a right-to-left form; AlignAbsolute keeps it at the
// physical right edge whatever the layout direction.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    l->setLayoutDirection(Qt::LeftToRight);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    return l;
}

} // namespace

// The side is fixed for the life of the form: it picks the captions, the visible columns, the
// account joined into the grid and, later, the database routines. The last step starts a temporary
// document, so merely creating the form touches the database, and the widgets and both queries
// must be ready before it.
TFBYearCheqe::TFBYearCheqe(QWidget* owner, Type_BYCheqe side)
    : QDialog(owner ? owner : ui::DialogParent()), MsHeader(&FDM1->MSConnection1), MsDetail(&FDM1->MSConnection1), side_(side)
{
    setObjectName(kWho);
    setLayoutDirection(Qt::RightToLeft);
    const bool paid = IsPaid();
    auto* root = new QVBoxLayout(this);
    L_Banner = ui::Named(new QLabel(this), "L_Banner");
    QFont bf = L_Banner->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    L_Banner->setFont(bf);
    root->addWidget(L_Banner);

    auto* head = new QHBoxLayout;
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    EdTarikh->setInputMask(QStringLiteral("9999/99/99"));
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = ui::Named(new QLineEdit(this), "cxTextEdit2");
    // Read-only, because the number comes from ProposeOpeningNumber; Issue reads it back from this
    // box.
    cxTextEdit2->setReadOnly(true);
    cxTextEdit2->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2->setMaximumWidth(120);
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    cxTextEdit1->setMaxLength(200);
    head->addWidget(new QLabel(QStringLiteral("تاريخ :"), this));
    head->addWidget(EdTarikh);
    head->addWidget(new QLabel(QStringLiteral("شماره رسيد وجه:"), this));
    head->addWidget(cxTextEdit2);
    head->addWidget(new QLabel(QStringLiteral("شرح رسيد:"), this));
    head->addWidget(cxTextEdit1, 1);
    root->addLayout(head);

    auto* bar = new QHBoxLayout;
    B_New = commandButton(this, "B_New", QStringLiteral("ثبت وجه جديد = F2"));
    B_Delete = commandButton(this, "B_Delete", QStringLiteral("حذف وجه =  F3 "));
    B_Edit = commandButton(this, "B_Edit", QStringLiteral(" اصلاح وجه = F4"));
    B_Ras = commandButton(this, "B_Ras", QStringLiteral("راس گيري چکها = F5"));
    B_Ras->setEnabled(false);
    for (QPushButton* b : {B_New, B_Delete, B_Edit, B_Ras})
        bar->addWidget(b);
    bar->addStretch(1);
    root->addLayout(bar);

    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    // Ch_Jary appears for received cheques only. V_SysNo stays hidden, as the commands read it
    // from MsDetail and not from the grid.
    cxGrid1->SetColumns({
        {.field = QStringLiteral("Shdate"), .caption = QStringLiteral("تاريخ سررسيد"), .width = 90},
        {.field = QStringLiteral("Ch_Jary"), .caption = QStringLiteral("جاري چک"), .width = 100, .visible = !paid},
        {.field = QStringLiteral("V_No"), .caption = QStringLiteral("شماره چک"), .width = 110},
        {.field = QStringLiteral("V_Price"), .caption = QStringLiteral("مبلغ"), .width = 130},
        {.field = QStringLiteral("V_Desc"), .caption = QStringLiteral("شرح"), .width = 230},
        {.field = QStringLiteral("TarafName"), .caption = paid ? QStringLiteral("پرداخت از") : QStringLiteral("دريافت به"), .width = 180},
        {.field = QStringLiteral("V_SysNo"), .caption = QStringLiteral("V_SysNo"), .visible = false},
    });
    cxGrid1->SetDataSet(&MsDetail);
    root->addWidget(cxGrid1, 1);

    auto* foot = new QHBoxLayout;
    L_Tot = valueLabel(this, "L_Tot");
    L_TmpId = valueLabel(this, "L_TmpId");
    L_Items = valueLabel(this, "L_Items");
    foot->addWidget(new QLabel(QStringLiteral("جمع مبلغ :"), this));
    foot->addWidget(L_Tot);
    foot->addWidget(new QLabel(QStringLiteral("سري رسيد وجه :"), this));
    foot->addWidget(L_TmpId);
    foot->addWidget(new QLabel(QStringLiteral("تعداد اقلام رسيد وجه :"), this));
    foot->addWidget(L_Items);
    foot->addStretch(1);
    B_Sodor = ui::Named(new QPushButton(QStringLiteral("صدور  Ctrl+S"), this), "B_Sodor");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    for (QPushButton* b : {B_Sodor, B_Back}) {
        // Without this, Enter pressed in one of the edit boxes could issue the document or close
        // the form.
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    root->addLayout(foot);
    resize(900, 520);

    // TarafName comes from the side's own account: Se_Acc for a paid cheque, Dt_Acc for a received
    // one. The LEFT JOIN keeps a line whose account has no match in Accounting_Code, with the name
    // empty. Only one of these two fixed column names goes into %1; the document id is a bound
    // parameter.
    MsDetail.SetSQL(QStringLiteral("SELECT d.V_SysNo, d.V_No, d.V_Desc, d.Ch_Jary, d.V_Date, dbo.pdate(d.V_Date) AS Shdate, "
                                   "d.V_Price, d.Ch_UserCode, d.Ch_Place, d.Ch_P_AccBank, a.Acc_Name AS TarafName "
                                   "FROM dbo.TmpDVajh d LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = d.%1 "
                                   "WHERE d.V_Id = :Id AND d.V_kind = '1' ORDER BY d.V_SysNo")
                        .arg(paid ? QStringLiteral("Se_Acc") : QStringLiteral("Dt_Acc")));
    MsHeader.SetSQL(QStringLiteral("SELECT Id_Vajh, Sum_Cheqe, Items_Vajh, Tarikh_Vajh, Note_Vajh, Tot_Vajh, Nu_LinkId, "
                                   "Acc_TarafHesab FROM dbo.TmpHVajh WHERE Id_Vajh = :Id"));

    connect(B_New, &QPushButton::clicked, this, &TFBYearCheqe::NewCheque);
    connect(B_Delete, &QPushButton::clicked, this, &TFBYearCheqe::DeleteCheque);
    connect(B_Edit, &QPushButton::clicked, this, &TFBYearCheqe::EditCheque);
    connect(B_Sodor, &QPushButton::clicked, this, &TFBYearCheqe::Issue);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    // One shortcut per command, active wherever the focus is in the window. Esc needs none, since
    // QDialog itself rejects on it.
    const auto key = [this](const QKeySequence& k, std::function<void()> f) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(f));
    };
    key(QKeySequence(Qt::Key_F2), [this] { NewCheque(); });
    key(QKeySequence(Qt::Key_F3), [this] { DeleteCheque(); });
    key(QKeySequence(Qt::Key_F4), [this] { EditCheque(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Issue(); });

    setWindowTitle(paid ? QStringLiteral("ثبت پرداخت وجه") : QStringLiteral("ثبت دريافت وجه"));
    // SarmayehCodeTarafeBYearCheqe is still empty here, so this first document gets no
    // counter-account yet; showEvent writes it.
    StartOpeningDocument();
}

TFBYearCheqe::~TFBYearCheqe() = default;

// When the query fails -11 stands, so the box still holds a number below 0, which Issue demands.
int TFBYearCheqe::ProposeOpeningNumber()
{
    int n = -11;
    TryDatabase(kWho, {}, [&] { n = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT dbo.ProposeOpeningVajhNumber()")).toInt(); });
    return n;
}

// Called by the constructor and after a successful issue. The datasets are closed first because
// they may still hold the previous document; the refresh at the end reads the new one into the
// grid and totals.
void TFBYearCheqe::StartOpeningDocument()
{
    MsDetail.Close();
    MsHeader.Close();
    L_Tot->clear();
    L_Items->clear();
    cxTextEdit2->setText(QString::number(ProposeOpeningNumber()));
    // Zeroed before the call so that a failed creation leaves 0 and not the previous document's
    // id; discard() takes 0 to mean that there is nothing to delete.
    TmpVajhID = 0;
    TryDatabase(kWho, {}, [&] {
        TmpVajhID = FDM1->MSConnection1
                        .ExecScalar(IsPaid() ? QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()")
                                             : QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()"))
                        .toInt();
    });
    L_TmpId->setText(QString::number(TmpVajhID));
    if (!SarmayehCodeTarafeBYearCheqe.isEmpty())
        RunOperation(kWriteOpeningParty, TRecord{{QStringLiteral("Taraf"), SarmayehCodeTarafeBYearCheqe},
                                                 {QStringLiteral("TmpId"), TmpVajhID}},
                     kWho);
    RefreshVajhLines();
}

// Everything after the base call is done at the first showing only: shown_ keeps a later hide and
// show from overwriting the date the user has entered.
void TFBYearCheqe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    const bool paid = IsPaid();
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    setWindowTitle(paid ? QStringLiteral("ثبت چکهاي پرداختي افتتاحيه") : QStringLiteral("ثبت چکهاي دريافتي افتتاحيه"));
    L_Banner->setText(paid ? QStringLiteral("ايجاد چکهاي پرداختي افتتاحيه") : QStringLiteral("ايجاد چکهاي دريافتي افتتاحيه"));
    // The counter-account of every opening item: the opening capital, or the opening
    // balance account when the company has more than one shareholder.
    TryDatabase(kWho, {}, [&] {
        SarmayehCodeTarafeBYearCheqe =
            FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT x.Acc FROM dbo._OpeningCounterAccount() x")).toString().trimmed();
    });
    if (!SarmayehCodeTarafeBYearCheqe.isEmpty()) {
        RunOperation(kWriteOpeningParty, TRecord{{QStringLiteral("Taraf"), SarmayehCodeTarafeBYearCheqe},
                                                 {QStringLiteral("TmpId"), TmpVajhID}},
                     kWho);
    } else {
        ShowMsg(kMsgBYCheqeNoCapital);
        // Nothing here turns the button on again, so issuing by it stays off for the life of the
        // form. Ctrl+S does not pass through the button, which is why Issue has its own check on
        // the account.
        B_Sodor->setEnabled(false);
    }
    EdTarikh->setFocus();
}

// Asked anew by NewCheque and Issue, because the opening voucher's state can change while the form
// is open. A failed read leaves false; at the issue, the procedure's outcome -7 still reports a
// final voucher.
bool TFBYearCheqe::openingVoucherFixed() const
{
    bool fixed = false;
    TryDatabase(kWho, {}, [&] { fixed = IsSanadFixed(CompanyOptions().FirstSanadNum); });
    return fixed;
}

// Binds the current TmpVajhID, so it must run again after that id changes. The cursor ends on the
// line with the highest V_SysNo, which follows from the query's order.
void TFBYearCheqe::Refresh_Detail()
{
    TryDatabase(kWho, {}, [&] {
        MsDetail.Close();
        MsDetail.ParamByName(u"Id").SetAsInteger(TmpVajhID);
        MsDetail.Open();
        MsDetail.Last();
    });
}

// Reads the header row again and shows its stored total and item count; nothing is summed here.
// With no row, or after a failed read, both labels are emptied.
void TFBYearCheqe::AssighHeadeTempToForm()
{
    TryDatabase(kWho, {}, [&] {
        MsHeader.Close();
        MsHeader.ParamByName(u"Id").SetAsInteger(TmpVajhID);
        MsHeader.Open();
    });
    const bool has = MsHeader.Active() && !MsHeader.IsEmpty();
    L_Items->setText(has ? QString::number(MsHeader.FieldByName(u"Items_Vajh").AsInteger()) : QString());
    L_Tot->setText(has ? ui::GroupDigits(ui::DropZeroFraction(MsHeader.FieldByName(u"Tot_Vajh").AsCurrency().ToPlainString()))
                       : QString());
}

void TFBYearCheqe::RefreshVajhLines()
{
    Refresh_Detail();
    AssighHeadeTempToForm();
}

// NewCheque's dialog reaches this through TVajhLineParent. The grid and totals are read again only
// when the line was stored, and the result goes back to the dialog so that it knows whether the
// save held.
bool TFBYearCheqe::SaveNewVajhModati(const TChequeLine& line)
{
    const bool stored = StoreChequeLine(TmpVajhID, IsPaid(), SarmayehCodeTarafeBYearCheqe, line, kWho);
    if (stored)
        RefreshVajhLines();
    return stored;
}

// The refusals come before the dialog opens, so the user does not type a cheque that cannot be
// stored: first a missing counter-account, then the account check, then a fixed opening voucher.
void TFBYearCheqe::NewCheque()
{
    if (SarmayehCodeTarafeBYearCheqe.isEmpty()) {
        ShowMsg(kMsgBYCheqeNoCapital);
        return;
    }
    if (!CheckVajhAccountsByKind(1)) {
        B_Back->setFocus();
        return;
    }
    if (openingVoucherFixed()) {
        ShowMsg(kMsgBYCheqeFixedNew);
        return;
    }
    // The form is passed twice, as the dialog's owner and as the TVajhLineParent whose
    // SaveNewVajhModati stores the line.
    ShowVajhModati(this, this, {.mode = TVajhModatiMode::Opening, .payment = IsPaid(), .ResidVajhID = TmpVajhID});
    cxGrid1->setFocus();
}

void TFBYearCheqe::DeleteCheque()
{
    Refresh_Detail();
    if (!MsDetail.Active() || MsDetail.IsEmpty() || !AskYesNo(kMsgVajhAskDeleteLine))
        return;
    RunOperation(kDeleteOpeningLine,
                 TRecord{{QStringLiteral("V_SysNo"), MsDetail.FieldByName(u"V_SysNo").AsLargeInt()}, {QStringLiteral("TmpId"), TmpVajhID}},
                 kWho);
    RefreshVajhLines();
}

// Opens the editor on the current row of MsDetail, identified by V_SysNo. The lines and totals are
// read again only if the editor returns true.
void TFBYearCheqe::EditCheque()
{
    if (!MsDetail.Active() || MsDetail.IsEmpty())
        return;
    const TEditVajhOpen o{.EditVajhKind = EditVajh::EV_BYCheqe, .payment = IsPaid(),
                          .SelectedEditRecordNumber = MsDetail.FieldByName(u"V_SysNo").AsLargeInt(),
                          .AccName_Taraf = MsDetail.FieldByName(u"TarafName").AsString(), .storeSayad = false};
    if (EditVajhLine(this, o))
        RefreshVajhLines();
}

// Works in two stages. The fixed voucher and the date are tested at once, since later steps
// convert the date; the other conditions, the header update, the procedure call and its answers
// are put into a TDocumentIssue for IssueDocument to carry out. The result is true only when that
// ends Ok.
bool TFBYearCheqe::Issue()
{
    const bool paid = IsPaid();
    const QString date = EdTarikh->text().trimmed();
    const QString number = cxTextEdit2->text().trimmed();
    const QString prefix = paid ? QStringLiteral("ثبت چک افتتاحيه پرداختي ") : QStringLiteral("ثبت چک افتتاحيه دريافتي ");
    qint32 n = 0;
    const bool isNumber = issue::ReadInt32(number, n);
    if (openingVoucherFixed()) {
        ShowMsg(kMsgBYCheqeFixedIssue);
        return false;
    }
    if (!IsValidFarsiDate(date))
        return RefuseVajhBox(kMsgVajhBadDate, EdTarikh);
    // The note: the side's words before the description, shown in its box.
    QString desc = cxTextEdit1->text().trimmed();
    // The comparison uses the trimmed prefix because the box is given trimmed text. An empty
    // description becomes the prefix alone, without its last space; at a second try it still
    // matches, so the words are not added twice.
    if (!desc.startsWith(prefix.trimmed()))
        desc = prefix + desc;
    cxTextEdit1->setText(desc.trimmed());
    // Reads the header again so that the check on Sum_Cheqe below works on what the database holds
    // now.
    AssighHeadeTempToForm();
    TDocumentIssue d;
    d.who = kWho;
    d.owner = this;
    d.tempId = TmpVajhID;
    // The blank check stands ahead of the sign check, so an empty number box has its own message.
    // The sign check lets -11 pass and stops 0, 5 and text that does not read as a number.
    d.checks = {
        issue::BeforeYear(date, EdTarikh, kMsgVajhBeforeYear),
        issue::AfterYear(date, EdTarikh, kMsgVajhAfterYear),
        issue::FutureDate(date, EdTarikh),
        TIssueCheck{.fails = [this] {
                        return !MsHeader.Active() || MsHeader.IsEmpty() || MsHeader.FieldByName(u"Sum_Cheqe").AsCurrency().IsZero();
                    },
                    .message = kMsgIssueNoLines, .focus = B_Back},
        TIssueCheck{.fails = [this] { return SarmayehCodeTarafeBYearCheqe.isEmpty(); },
                    .message = QStringLiteral("لطفا\" طرف ") + (paid ? QStringLiteral("دريافت کننده") : QStringLiteral("پرداخت کننده"))
                        + QStringLiteral(" وجه را انتخاب نماييد")},
        issue::Blank(number, cxTextEdit2, kMsgVajhNoNumber),
        TIssueCheck{.fails = [isNumber, n] { return !isNumber || n >= 0; }, .message = kMsgBYCheqeNotNegative, .focus = cxTextEdit2},
    };
    d.prepare = {kWriteOpeningHeader};
    d.call = {.procedure = paid ? QStringLiteral("Sabte_BYCheqe_Pardakhti;1") : QStringLiteral("Sabte_BYCheqe_Daryaftee;1"),
              .args = {TArg("TmpId", "TmpId"), TArg("Nu_Vajh", "Number"), Const("SBYCheqe", true)},
              .outputs = {QStringLiteral("Nu_Vajh")}};
    // Outcome -2 replaces the number: its before step puts a fresh proposal into the box, and its
    // tail reads the box, so the message can name the new number. The tail is a function for that
    // reason; a text taken here would hold the old one.
    d.outcomes = {{.code = -1, .text = kMsgBYCheqeNoHeadings, .focus = B_Back},
                  {.code = -2, .text = VajhIssueText(-2, paid), .focus = cxTextEdit2, .tail = [this] { return cxTextEdit2->text(); },
                   .before = [this] { cxTextEdit2->setText(QString::number(ProposeOpeningNumber())); }},
                  {.code = -7, .text = kMsgBYCheqeFinal, .focus = B_Back},
                  {.code = -10, .text = kMsgVajhIssueError, .focus = B_Back}};
    for (int code : {-3, -4, -5, -6})
        d.outcomes.append({.code = code, .text = VajhIssueText(code, paid), .focus = B_Back});
    d.failure = kMsgVajhIssueError;
    d.success = [](const TIssueResult& r) { return kMsgVajhIssued + r.out.Text(u"Nu_Vajh"); };
    // The form stays open and moves on to a new temporary document. TmpVajhID then no longer names
    // the issued one, so closing the form does not make discard() delete it.
    d.issued = [this](const TIssueResult&) {
        StartOpeningDocument();
        EdTarikh->setFocus();
    };
    // The names must match those in the operations: TmpId, Tarikh and Note serve
    // kWriteOpeningHeader, TmpId and Number the procedure, which receives Number as Nu_Vajh.
    TRecord rec;
    rec.Set(QStringLiteral("TmpId"), TmpVajhID);
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("Tarikh"), FarsiStrToDate(date).toString(Qt::ISODate));
    rec.Set(QStringLiteral("Note"), desc.trimmed());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

// The id is set to 0 at the end, so a second call deletes nothing.
void TFBYearCheqe::discard()
{
    MsDetail.Close();
    if (TmpVajhID != 0 && !cxTextEdit2->text().trimmed().isEmpty())
        RunOperation(kDeleteOpeningTemp, TRecord{{QStringLiteral("TmpId"), TmpVajhID}}, kWho);
    TmpVajhID = 0;
}

// Accepting, rejecting and the window's close button all come through here in a QDialog, so the
// unissued document is dropped whichever way the user leaves.
void TFBYearCheqe::done(int r)
{
    discard();
    QDialog::done(r);
}

// Registered with a function of its own because the constructor needs the side besides the owner;
// an opening must therefore pass a Type_BYCheqe.
void RegisterBYearCheqeScreen()
{
    // The opening-voucher form opens it, modally, for received or paid cheques.
    RegisterScreenWith<Type_BYCheqe>(QStringLiteral("TFBYearCheqe"), [](QWidget* owner, const Type_BYCheqe& side) -> QWidget* {
        return new TFBYearCheqe(owner, side);
    });
}
