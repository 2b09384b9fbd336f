/*
 * Runs the modal dialog that collects the details of one status change of a cheque, with one page
 * for each of four operations. ShowFrom stores the operation and the cheque, loads the cheque's
 * data and opens the dialog; once shown, activate prepares the page, its lookup and a proposed
 * note. Confirm checks the input and closes with mrOk, after which the caller reads the result
 * through CSC_Value. The destination account in FselectedDestAccCode links these steps: activate,
 * notesLeft or Confirm fills it, depending on the operation, and Confirm refuses to close while it
 * is empty.
 */
#include "treasury/UInFlow_CSC.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FInFlow_CSC");
// Marks the place of the date in the proposed note. propose writes it and dateLeft searches for
// it, so both must use the same text.
const QString kDateMark = QStringLiteral(" در (");

// The banner, page heading and help topic of each operation (1 to 4).
struct TOperationText {
    // The texts are UTF-16 literals and are turned into QString with fromUtf16 where they are
    // used.
    const char16_t* banner;
    const char16_t* heading;
    int help;
};
// Indexed by operation minus one, so the order here must match both the operation numbers and the
// order in which the pages are added to Pages.
const TOperationText kOperations[] = {
    {u"در جريان وصول قرار دادن چک دريافتي ", u"مشخصات چکي که مي خواهيم در جريان وصول قرار دهيم :", 0},
    {u"وصول شدن چک در جريان وصول به حساب بانکي ", u"مشخصات چک وصول شده به بانک :", 172310},
    {u"برگشت شدن چک در جريان وصول توسط کلر بانک", u"مشخصات چک برگشت شده توسط بانک :", 172311},
    {u"پس گرفتن چک در جريان وصول از بانک", u"مشخصات چکي که از بانک به ما عودت شده است :", 172312},
};

// Gives the current day as solar date text, the form that the date boxes and the notes work with.
QString today() { return DateToFarsiStr(sys::Clock::Today()); }

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In a right-to-left layout Qt mirrors AlignRight to the left; AlignAbsolute prevents that.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
    l->setMinimumWidth(160);
    return l;
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// Returns an SQL expression, not a value, and the query using it must give dbo.Bank the alias b.
// Name A, branch B and account 12 give "A B (ج 12 )". A NULL branch or account counts as empty
// text, but a NULL name makes the whole expression NULL. The closing chr(8207) is the
// right-to-left mark, which keeps the last bracket in right-to-left order on screen.
QString BankDisplayNameSql(bool brackets)
{
    return QStringLiteral("btrim(b.B_Name) || ' ' || coalesce(btrim(b.B_Shobe), '') || ' ' || '%1ج' || ' ' || "
                          "coalesce(btrim(b.B_Jary), '') || ' %2' || chr(8207)")
        .arg(brackets ? QStringLiteral("[") : QStringLiteral("("), brackets ? QStringLiteral("]") : QStringLiteral(")"));
}

// Builds all four pages at once; ShowFrom later selects one. What depends on the operation or the
// cheque is left to ShowFrom, loadCheque and activate.
TFInFlow_CSC::TFInFlow_CSC(QWidget* AOwner)
    : QDialog(AOwner ? AOwner : ui::DialogParent()), MsBanks(&FDM1->MSConnection1), MsNotes(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FInFlow_CSC"));
    setWindowTitle(QStringLiteral("تغيير حالت اسناد در جريان وصول"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    LBanner = ui::Named(new QLabel(this), "LBanner");
    QFont bold = LBanner->font();
    bold.setBold(true);
    LBanner->setFont(bold);
    LBanner->setAlignment(Qt::AlignCenter);
    v->addWidget(LBanner);

    // The cheque: the same rows on every page, the mode's two below.
    GbCheque = ui::Named(new QGroupBox(this), "GbCheque");
    auto* cg = new QGridLayout(GbCheque);
    // LNuVajh and LNuResid share one cell, and so do LPayer and LHolder. loadCheque shows just one
    // of each pair, so they don't overlap.
    const struct {
        const char16_t* caption;
        QLabel** label;
        const char* name;
        int row, col;
    } rows[] = {
        {u"شماره چک :", &LNo, "LNo", 0, 0},
        {u"تاريخ سررسيد :", &LDate, "LDate", 0, 2},
        {u"مبلغ چک :", &LPrice, "LPrice", 1, 0},
        {u"شماره رسيد دريافت :", &LNuVajh, "LNuVajh", 1, 2},
        {u"شماره فيش:", &LNuResid, "LNuResid", 1, 2},
        {u"نام پرداخت کننده اصلي چک  :", &LPayer, "LPayer", 2, 0},
        {u"نام حساب نگهدارنده :", &LHolder, "LHolder", 2, 0},
    };
    for (const auto& r : rows) {
        *r.label = valueLabel(GbCheque, r.name);
        auto* caption = new QLabel(QString::fromUtf16(r.caption), GbCheque);
        // loadCheque finds the caption by this derived name, for example LPayerCaption, to show or
        // hide it together with its value.
        caption->setObjectName(QString::fromLatin1(r.name) + QStringLiteral("Caption"));
        cg->addWidget(caption, r.row, r.col);
        // The names in row 2 have no second pair beside them, so they span the three remaining
        // columns.
        cg->addWidget(*r.label, r.row, r.col + 1, 1, r.row == 2 ? 3 : 1);
    }
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(3, 1);
    v->addWidget(GbCheque);

    // Pages must be added in operation order, because ShowFrom selects the page by index:
    // operation 3 is index 2.
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    v->addWidget(Pages, 1);

    // 1: put in collection.
    auto* p1 = ui::Named(new QWidget(Pages), "SetInFlowCheqe");
    auto* g1 = new QGridLayout(p1);
    LHead1 = ui::Named(new QLabel(QString::fromUtf16(kOperations[0].heading), p1), "LHead1");
    LHead1->setFont(bold);
    LkBank = ui::Named(new ui::LookupBox(p1), "LkBank");
    LkBank->SetListSource(&MsBanks, QStringLiteral("B_Code"), QStringLiteral("DisplayName"),
                          {{QStringLiteral("DisplayName"), QStringLiteral("نام بانک")}, {QStringLiteral("B_Code"), QStringLiteral("کد بانک")}});
    LkBank->setMinimumWidth(280);
    LBankJary = valueLabel(p1, "LBankJary");
    LBankInFlow = valueLabel(p1, "LBankInFlow");
    LBankCount = valueLabel(p1, "LBankCount");
    EdFormNo = ui::Named(new QLineEdit(p1), "EdFormNo");
    EdFormNo->setMaxLength(20);
    EdInFlowDate = ui::Named(new ui::SolarDateEdit(p1), "EdInFlowDate");
    EdInFlowDate->setMaximumWidth(110);
    RgPlace = ui::Named(new ui::RadioGroup(QStringLiteral("محل چک "), {QStringLiteral("مرکز شهر"), QStringLiteral("شهرستان")}, p1),
                        "RgPlace");
    // Index 0 is the city centre; CSC_Value reports index 1 as a true IF_chPlace.
    RgPlace->SetItemIndex(0);
    g1->addWidget(LHead1, 0, 0, 1, 3);
    const struct {
        const char16_t* caption;
        QWidget* box;
    } put[] = {{u"انتخاب بانک :", LkBank},
               {u"کد حسابداري جاري بانک :", LBankJary},
               {u"کد حسابداري در جريان وصول بانک :", LBankInFlow},
               {u"تعداد چکهاي در جريان وصول نزد بانک :", LBankCount},
               {u"شماره فرم در جريان وصول :", EdFormNo},
               {u"تاريخ در جريان وصول قرار دادن : ", EdInFlowDate}};
    int r = 1;
    for (const auto& row : put) {
        g1->addWidget(new QLabel(QString::fromUtf16(row.caption), p1), r, 0);
        g1->addWidget(row.box, r, 1, Qt::AlignLeading);
        ++r;
    }
    // The six captioned boxes take rows 1 to 6, so this group stands beside rows 4 to 6. After the
    // loop r is 7, and that empty row takes the spare height.
    g1->addWidget(RgPlace, 4, 2, 3, 1);
    g1->setColumnStretch(2, 1);
    g1->setRowStretch(r, 1);
    Pages->addWidget(p1);

    // 2 and 3: collected, bounced.
    const auto costPage = [&](TCostPage& p, const char* name, int op, const char16_t* codeCaption, const char16_t* nameCaption,
                              const char16_t* dateCaption, const char16_t* tick) {
        // Fills the given TCostPage, so that the collected and bounced pages share one layout and
        // one set of handlers. Object names are built from the page name, such as VosoleCheqeDate,
        // which keeps them distinct.
        p.page = ui::Named(new QWidget(Pages), name);
        auto* g = new QGridLayout(p.page);
        const QString n = QString::fromLatin1(name);
        p.heading = new QLabel(QString::fromUtf16(kOperations[op - 1].heading), p.page);
        p.heading->setFont(bold);
        p.code = valueLabel(p.page, "");
        p.code->setObjectName(n + QStringLiteral("Code"));
        p.date = new ui::SolarDateEdit(p.page);
        p.date->setObjectName(n + QStringLiteral("Date"));
        p.date->setMaximumWidth(110);
        p.cost = new QCheckBox(QString::fromUtf16(tick), p.page);
        p.cost->setObjectName(n + QStringLiteral("Cost"));
        p.amount = new ui::CurrencyEdit(p.page);
        p.amount->setObjectName(n + QStringLiteral("Amount"));
        p.amount->setMaximumWidth(160);
        p.costNote = new QLineEdit(p.page);
        p.costNote->setObjectName(n + QStringLiteral("CostNote"));
        g->addWidget(p.heading, 0, 0, 1, 3);
        // The row is counted because the name line is optional: without it the stretch lands in
        // row 6, with it in row 7.
        int row = 1;
        g->addWidget(new QLabel(QString::fromUtf16(codeCaption), p.page), row, 0);
        g->addWidget(p.code, row++, 1, Qt::AlignLeading);
        // The collected page passes no name caption and gets no name label, so code that serves
        // both pages must not touch p.name.
        if (nameCaption) {
            p.name = valueLabel(p.page, "");
            p.name->setObjectName(n + QStringLiteral("Name"));
            g->addWidget(new QLabel(QString::fromUtf16(nameCaption), p.page), row, 0);
            g->addWidget(p.name, row++, 1, 1, 2);
        }
        g->addWidget(new QLabel(QString::fromUtf16(dateCaption), p.page), row, 0);
        g->addWidget(p.date, row++, 1, Qt::AlignLeading);
        g->addWidget(p.cost, row++, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("مبلغ هزينه :"), p.page), row, 0);
        g->addWidget(p.amount, row++, 1, Qt::AlignLeading);
        g->addWidget(new QLabel(QStringLiteral("شرح سند هرينه :"), p.page), row, 0);
        g->addWidget(p.costNote, row++, 1, 1, 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(row, 1);
        Pages->addWidget(p.page);
        // The handler keeps a reference to the page after the constructor ends, so costPage may
        // only be given objects that live as long as the dialog, as the members Collect and Bounce
        // do.
        connect(p.cost, &QCheckBox::toggled, this, [this, &p](bool on) { costToggled(p, on); });
        for (QWidget* w : {static_cast<QWidget*>(p.date), static_cast<QWidget*>(p.cost), static_cast<QWidget*>(p.amount),
                           static_cast<QWidget*>(p.costNote)})
            w->installEventFilter(this);
        // An unticked check box sends no toggled signal at creation, so the disabled, empty cost
        // fields are set up by hand.
        costToggled(p, false);
    };
    costPage(Collect, "VosoleCheqe", 2, u"کد حسابداري جاري بانک :", nullptr, u"تاريخي واريز شدن مبلغ چک به حساب جاري :",
             u"آيا چک مورد نظر جهت وصول هزينه اي نيز داشته است ؟");
    costPage(Bounce, "BarghashteCheqe", 3, u"کد حساب صاحب چک :", u"نام صاحب چک :", u"تاريخ برگشت شدن چک توسط بانک به ما :",
             u"آيا چک مورد نظر جهت برگشت هزينه اي نيز داشته است ؟");

    // 4: taken back.
    auto* p4 = ui::Named(new QWidget(Pages), "OdateCheqe");
    auto* g4 = new QGridLayout(p4);
    LHead4 = ui::Named(new QLabel(QString::fromUtf16(kOperations[3].heading), p4), "LHead4");
    LHead4->setFont(bold);
    LkNotes = ui::Named(new ui::LookupBox(p4), "LkNotes");
    // The key is the account code, by which notesLeft finds the chosen row in MsNotes.
    LkNotes->SetListSource(&MsNotes, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                           {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")}, {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    LkNotes->setMinimumWidth(280);
    LNotesCode = valueLabel(p4, "LNotesCode");
    EdReturnDate = ui::Named(new ui::SolarDateEdit(p4), "EdReturnDate");
    EdReturnDate->setMaximumWidth(110);
    g4->addWidget(LHead4, 0, 0, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("انتخاب حساب چکهاي دريافتني :"), p4), 1, 0);
    g4->addWidget(LkNotes, 1, 1, Qt::AlignLeading);
    g4->addWidget(new QLabel(QStringLiteral("کــــــد حساب چکهاي دريافتني :"), p4), 2, 0);
    g4->addWidget(LNotesCode, 2, 1, Qt::AlignLeading);
    g4->addWidget(new QLabel(QStringLiteral("تاريخ عودت شدن چک از بانک به ما :"), p4), 3, 0);
    g4->addWidget(EdReturnDate, 3, 1, Qt::AlignLeading);
    g4->setColumnStretch(2, 1);
    g4->setRowStretch(4, 1);
    Pages->addWidget(p4);

    auto* nl = new QHBoxLayout;
    EdNote = ui::Named(new QLineEdit(this), "EdNote");
    nl->addWidget(new QLabel(QStringLiteral("شرح در سند :"), this));
    nl->addWidget(EdNote, 1);
    v->addLayout(nl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BOk = ui::Named(new QPushButton(QStringLiteral("تاييد   Ctrl+S"), this), "BOk");
    BCancel = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), this), "BCancel");
    for (QPushButton* b : {BOk, BCancel}) {
        // QDialog would otherwise let Enter press one of these buttons, while here eventFilter
        // uses Enter to move from field to field.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    setMinimumSize(640, 470);
    ApplyDefaultGridStyle(this);

    // Creation: the put-in and bounce dates are today.
    EdInFlowDate->SetDate(today());
    Bounce.date->SetDate(today());

    connect(BOk, &QPushButton::clicked, this, &TFInFlow_CSC::Confirm);
    connect(BCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // A shortcut also fires while the button is disabled, which is why Confirm tests BOk itself.
    connect(save, &QShortcut::activated, this, &TFInFlow_CSC::Confirm);
    // Opening either list clears what was taken from it; a choice fills it again.
    connect(LkBank, &QComboBox::currentIndexChanged, this, [this] {
        for (QLabel* l : {LBankJary, LBankInFlow, LBankCount})
            l->clear();
    });
    connect(LkBank, &ui::LookupBox::Chosen, this, [this] {
        bankLeft();
        if (LkBank->HasChoice())
            EdFormNo->setFocus();
    });
    // The stored account goes together with its label. Confirm then refuses until notesLeft has
    // taken an account again.
    connect(LkNotes, &QComboBox::currentIndexChanged, this, [this] {
        LNotesCode->clear();
        FselectedDestAccCode.clear();
    });
    connect(LkNotes, &ui::LookupBox::Chosen, this, [this] {
        notesLeft();
        if (LkNotes->HasChoice())
            EdReturnDate->setFocus();
    });
    // The fields of the two cost pages got the filter in costPage; these are the remaining ones
    // that take part in the Enter order or in the focus checks.
    for (QWidget* w : {static_cast<QWidget*>(LkBank), static_cast<QWidget*>(EdFormNo), static_cast<QWidget*>(EdInFlowDate),
                       static_cast<QWidget*>(LkNotes), static_cast<QWidget*>(EdReturnDate), static_cast<QWidget*>(EdNote)})
        w->installEventFilter(this);
}

// Prepares the dialog for one cheque and runs it. The operation is clamped to 1 to 4, so 0 becomes
// 1 and 9 becomes 4, and the table and page indexes stay in range. A CheqeID of 0 keeps the cheque
// set before. The result is mrOk only after Confirm has accepted the input.
int TFInFlow_CSC::ShowFrom(QWidget*, qint16 FormKind, double CheqeID, const QString& ChNo, TInFlowAction CalledInFlowAction)
{
    FFormKind = qint16(qBound(1, int(FormKind), 4));
    FInFlowAction = CalledInFlowAction;
    FSelectedCheqeNo = ChNo;
    if (CheqeID != 0)
        SelectedCheqeAutoID = CheqeID;
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    // Lets activate run once more for this opening, even if the same dialog object has been shown
    // before.
    activated_ = false;
    const TOperationText& t = kOperations[FFormKind - 1];
    LBanner->setText(QString::fromUtf16(t.banner));
    HelpContext = t.help;
    Pages->setCurrentIndex(FFormKind - 1);
    // An earlier opening may have ended in disableConfirm, so the button is enabled again.
    BOk->setEnabled(true);
    EdNote->clear();
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        // The account headings come from the first AutoCode row. They are read before loadCheque,
        // which needs jaryHeading_ to find the bank's current account, and before activate, which
        // needs the other two for its lists.
        q.SetSQL(QStringLiteral("SELECT nullif(btrim(Acc_Bank_InFlow), '') AS InFlow, nullif(btrim(Acc_Bank_Jary), '') AS Jary, "
                                "nullif(btrim(Acc_AsnadDaryafty), '') AS Notes FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"));
        q.Open();
        inflowHeading_ = q.FieldByName(u"InFlow").AsString();
        jaryHeading_ = q.FieldByName(u"Jary").AsString();
        notesHeading_ = q.FieldByName(u"Notes").AsString();
    });
    loadCheque();
    return ui::ExecModal(*this);
}

// Shows the cheque and keeps the names and accounts that activate will use as destination.
// Everything is emptied first, so if the query fails or finds no row, operations 2 and 3 have no
// destination and Confirm refuses them.
void TFInFlow_CSC::loadCheque()
{
    for (QLabel* l : {LNo, LDate, LPrice, LNuVajh, LPayer, LHolder, LNuResid})
        l->clear();
    // A cheque being put in collection shows its receipt and payer; one already there shows its
    // slip number and holding account instead.
    const bool put = FInFlowAction == SetToInFlow;
    for (const char* n : {"LNuVajh", "LPayer"})
        for (QWidget* w : {findChild<QWidget*>(QString::fromLatin1(n)), findChild<QWidget*>(QString::fromLatin1(n) + QStringLiteral("Caption"))})
            w->setVisible(put);
    for (const char* n : {"LNuResid", "LHolder"})
        for (QWidget* w : {findChild<QWidget*>(QString::fromLatin1(n)), findChild<QWidget*>(QString::fromLatin1(n) + QStringLiteral("Caption"))})
            w->setVisible(!put);
    holderName_ = ownerCode_ = ownerName_ = jaryCode_ = jaryName_ = QString();
    // Declared outside the lambda because the fields are read after TryDatabase has returned.
    db::Query q(&FDM1->MSConnection1);
    // The cheque with its first row (the payer, the receipt, the owner of a bounce: the
    // debtor account of the first payer) and, in collection, its open InFlow row with the
    // bank's current account.
    const bool ok = TryDatabase(kWho, {}, [&] {
        // f is the cheque's first row, or the row itself when FS_AutoId is missing or 0. The
        // lateral join takes the newest open InFlow row, and :Action switches it: for a put-in it
        // is false, so the slip number and the current account come back NULL. The left joins keep
        // the cheque when such data is absent.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_No, c.Ch_ShDate, c.Ch_Price, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_SeAcc)) AS SeName, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_DtAcc)) AS DtName, "
            "(SELECT v.Nu_Vajh FROM dbo.H_Vajh v WHERE v.Id_Vajh = f.Vajh_Id) AS Nu_Vajh, "
            "(SELECT x.Acc_Code FROM dbo.AccBedehOneHesab(f.Ch_SeAcc) x) AS Owner, "
            "(SELECT ltrim(x.Acc_Name) FROM dbo.AccBedehOneHesab(f.Ch_SeAcc) x) AS OwnerName, "
            "i.IF_NuResid, ba.Acc_Code AS Jary, ltrim(ja.Acc_Name) AS JaryName "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN LATERAL (SELECT i.IF_NuResid, i.BankCode FROM dbo.InFlow i WHERE i.Ch_AutoId = c.Ch_AutoId AND i.ActionType = 1 "
            "  ORDER BY i.IF_ID DESC LIMIT 1) i ON :Action "
            "LEFT JOIN dbo.Bank_Acc ba ON ba.B_Code = i.BankCode AND ba.P_Code = :Jary "
            "LEFT JOIN dbo.Accounting_Code ja ON ja.Acc_Code = ba.Acc_Code "
            "WHERE c.Ch_AutoId = :Id AND c.Ch_Type = '0'"));
        q.ParamByName(u"Action").SetValue(!put);
        q.ParamByName(u"Jary").SetAsString(jaryHeading_);
        q.ParamByName(u"Id").SetValue(qint64(SelectedCheqeAutoID));
        q.Open();
    });
    // Leaves the labels and stored names blank, as cleared above.
    if (!ok || q.IsEmpty())
        return;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    LNo->setText(s(u"Ch_No"));
    LDate->setText(s(u"Ch_ShDate"));
    LPrice->setText(ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Ch_Price").AsCurrency().ToPlainString())));
    LNuVajh->setText(s(u"Nu_Vajh"));
    LPayer->setText(s(u"SeName"));
    LHolder->setText(s(u"DtName"));
    LNuResid->setText(s(u"IF_NuResid"));
    holderName_ = s(u"DtName");
    ownerCode_ = s(u"Owner");
    ownerName_ = s(u"OwnerName");
    jaryCode_ = s(u"Jary");
    jaryName_ = s(u"JaryName");
}

void TFInFlow_CSC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Waits for the event loop, so that messages, focus and the opened list in activate come after
    // the show event has been handled.
    QTimer::singleShot(0, this, &TFInFlow_CSC::activate);
}

// Used when the operation cannot go on at all. Disabling BOk also stops Ctrl+S and Enter in the
// note, because Confirm tests the button.
void TFInFlow_CSC::disableConfirm(const QString& message)
{
    ShowMsg(message);
    BOk->setEnabled(false);
    BCancel->setFocus();
}

// Replaces whatever stands in EdNote. The date directly follows kDateMark, where dateLeft can
// exchange it later.
void TFInFlow_CSC::propose(const QString& note)
{
    EdNote->setText(note + kDateMark + today() + QStringLiteral(")"));
}

void TFInFlow_CSC::activate()
{
    // A show event can arrive more than once during one opening; a second run would overwrite the
    // note and the dates the user has entered.
    if (activated_)
        return;
    activated_ = true;
    const QString no = QStringLiteral("[ ") + FSelectedCheqeNo + QStringLiteral(" ] ");
    switch (FFormKind) {
    case 1:
        // The heading selects the banks' collection accounts, so without it there is nothing to
        // list.
        if (inflowHeading_.isEmpty()) {
            disableConfirm(CscHeadingMessage(QStringLiteral("درجريان وصول"), QStringLiteral("در جريان وصول")));
            return;
        }
        TryDatabase(kWho, {}, [&] {
            // The query object is reused between openings, so it is closed before it gets new
            // text.
            MsBanks.Close();
            MsBanks.SetSQL(QStringLiteral("SELECT b.B_Code, ") + BankDisplayNameSql() + QStringLiteral(
                " AS DisplayName, b.B_Acc_Code, f.Acc_Code AS IF_AccCode "
                "FROM dbo.Bank b JOIN dbo.Bank_Acc f ON f.B_Code = b.B_Code AND f.P_Code = :InFlow "
                "WHERE dbo.SessionSees('Vi_Bank', :List, b.B_Code) "
                "ORDER BY b.B_Code"));
            MsBanks.ParamByName(u"InFlow").SetAsString(inflowHeading_);
            MsBanks.ParamByName(u"List").SetAsString(Session().VisBank);
            MsBanks.Open();
        });
        LkBank->Reload();
        LkBank->setCurrentIndex(-1);
        // Active is tested first because a failed TryDatabase leaves no open result to count.
        if (!MsBanks.Active() || MsBanks.RecordCount() == 0) {
            disableConfirm(kMsgCscNoInFlowBanks);
            return;
        }
        LkBank->setFocus();
        break;
    // The destination is not chosen by the user here: it is the current account of the bank
    // holding the cheque, as found by loadCheque.
    case 2:
        FselectedDestAccCode = jaryCode_;
        FselectedDestName = jaryName_;
        Collect.code->setText(jaryCode_);
        Collect.date->SetDate(today());
        Collect.date->setFocus();
        propose(QStringLiteral("وصول چک برات ") + no + QStringLiteral("به ") + holderName_);
        break;
    // A bounced cheque goes back to the first payer's debtor account, so code and name are both
    // fixed by loadCheque.
    case 3:
        FselectedDestAccCode = ownerCode_;
        FselectedDestName = ownerName_;
        Bounce.code->setText(ownerCode_);
        Bounce.name->setText(ownerName_);
        Bounce.date->SetDate(today());
        Bounce.date->setFocus();
        propose(QStringLiteral("برگشت کردن چک ") + no + QStringLiteral("به ") + ownerName_);
        break;
    case 4:
        EdReturnDate->SetDate(today());
        TryDatabase(kWho, {}, [&] {
            MsNotes.Close();
            // Offers accounts directly under the notes heading that have no children, are at level
            // 3 or deeper and are visible to the user.
            MsNotes.SetSQL(QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Accounting_Code a "
                                          "WHERE a.P_Code = :Notes AND NOT a.Has_Child AND a.Acc_Level >= 3 "
                                          "AND dbo.IsVisible((SELECT dbo.UserAccList(:List)), a.Acc_Code) ORDER BY a.Acc_Code"));
            MsNotes.ParamByName(u"Notes").SetAsString(notesHeading_);
            MsNotes.ParamByName(u"List").SetAsString(Session().VisAcc);
            MsNotes.Open();
        });
        LkNotes->Reload();
        LkNotes->setCurrentIndex(-1);
        // BOk stays enabled here, but Confirm still refuses, because no destination account can be
        // chosen.
        if (!MsNotes.Active() || MsNotes.RecordCount() == 0) {
            ShowMsg(kMsgIfNoNotesAccounts);
        } else if (MsNotes.RecordCount() == 1) {
            // A single account is taken without asking. Changing the index clears the stored
            // account through currentIndexChanged, so notesLeft has to come afterwards.
            LkNotes->setCurrentIndex(0);
            notesLeft();
            EdReturnDate->setFocus();
        } else {
            LkNotes->setFocus();
            LkNotes->DropDown();
        }
        break;
    }
}

// Takes over the chosen bank; runs on a choice and when focus leaves the box. Locate moves MsBanks
// to the bank's row, from which the labels are filled. Without a choice only the labels are
// cleared.
void TFInFlow_CSC::bankLeft()
{
    if (!LkBank->HasChoice() || !MsBanks.Locate(u"B_Code", LkBank->KeyValue())) {
        for (QLabel* l : {LBankJary, LBankInFlow, LBankCount})
            l->clear();
        return;
    }
    const QString bank = MsBanks.FieldByName(u"B_Code").AsString();
    LBankJary->setText(MsBanks.FieldByName(u"B_Acc_Code").AsString());
    LBankInFlow->setText(MsBanks.FieldByName(u"IF_AccCode").AsString());
    QString count;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT count(*) AS N FROM dbo.InFlow WHERE ActionType = 1 AND BankCode = :Bank"));
        q.ParamByName(u"Bank").SetAsString(bank);
        q.Open();
        count = q.FieldByName(u"N").AsString();
    });
    LBankCount->setText(count);
    // Only the name is stored here; Confirm reads the account code from LBankInFlow.
    FselectedDestName = MsBanks.FieldByName(u"DisplayName").AsString();
    propose(QStringLiteral("برات چک ") + QStringLiteral("[ ") + FSelectedCheqeNo + QStringLiteral(" ] ") + QStringLiteral("نزد بانک ")
            + FselectedDestName);
}

// Stores the chosen notes account as destination and proposes a note naming it. Without a choice
// the account, its name and the note are all emptied, so an earlier account cannot remain behind
// an empty box.
void TFInFlow_CSC::notesLeft()
{
    if (!LkNotes->HasChoice() || !MsNotes.Locate(u"Acc_Code", LkNotes->KeyValue())) {
        LNotesCode->clear();
        FselectedDestAccCode.clear();
        FselectedDestName.clear();
        EdNote->clear();
        return;
    }
    FselectedDestAccCode = MsNotes.FieldByName(u"Acc_Code").AsString();
    FselectedDestName = MsNotes.FieldByName(u"Acc_Name").AsString().trimmed();
    LNotesCode->setText(FselectedDestAccCode);
    propose(QStringLiteral("عودت کردن چک ") + QStringLiteral("[ ") + FSelectedCheqeNo + QStringLiteral(" ] ")
            + QStringLiteral("از حساب در جريان وصول به حساب ") + FselectedDestName);
}

// Unticking discards the amount and its note, so a cost that was entered and then withdrawn does
// not come back on the next tick. Ticking proposes a cost note with the page's date and moves to
// the amount.
void TFInFlow_CSC::costToggled(TCostPage& p, bool on)
{
    p.amount->setEnabled(on);
    p.costNote->setEnabled(on);
    if (!on) {
        p.amount->SetValue(Currency());
        p.costNote->clear();
        return;
    }
    // Both pages share this handler, so the page is recognised by its address.
    const bool collect = &p == &Collect;
    p.costNote->setText((collect ? QStringLiteral("برداشت هزينه وصول چک [ ") : QStringLiteral("برداشت هزينه برگشت چک [ "))
                        + FSelectedCheqeNo + QStringLiteral(" ] در تاريخ (") + p.date->Date() + QStringLiteral(")"));
    p.amount->setFocus();
    p.amount->selectAll();
}

// Checks a date box after focus has left it and carries a valid date into the note.
void TFInFlow_CSC::dateLeft(ui::SolarDateEdit* box)
{
    // ShowMsg and setFocus move the focus themselves, so the flag keeps the check from starting
    // again inside itself. The call comes from a timer, so the dialog may already be closed by
    // then.
    if (checkingDate_ || !isVisible())
        return;
    if (!box->IsValid()) {
        checkingDate_ = true;
        ShowMsg(kMsgIfBadDate);
        box->setFocus();
        box->selectAll();
        checkingDate_ = false;
        return;
    }
    const QString note = EdNote->text();
    // The last mark is used, since a name earlier in the note could contain the same text. If the
    // user has removed the mark, the note stays as it is.
    if (const int at = note.lastIndexOf(kDateMark); at >= 0) {
        QString t = note;
        // The mark has 5 characters and the date is taken to have 10, as in 1402/05/17. With the
        // mark at 20, characters 25 to 34 are replaced and the closing bracket stays.
        t.replace(at + kDateMark.size(), 10, box->Date());
        EdNote->setText(t);
    }
}

// Returns null for operations 1 and 4, which have no cost; callers must test for it.
const TFInFlow_CSC::TCostPage* TFInFlow_CSC::costPage() const
{
    return FFormKind == 2 ? &Collect : FFormKind == 3 ? &Bounce : nullptr;
}

void TFInFlow_CSC::Confirm()
{
    // The shortcut and Enter in the note come here without going through the button, so its state
    // has to be tested.
    if (!BOk->isEnabled())
        return;
    // A put-in takes its account from the label, which is empty unless a bank is currently chosen.
    if (FInFlowAction == SetToInFlow) {
        FselectedDestAccCode = LBankInFlow->text().trimmed();
    }
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowMsg(text);
        if (focus)
            focus->setFocus();
    };
    if (EdNote->text().trimmed().isEmpty())
        return refuse(kMsgCscNoDescription, EdNote);
    if (FFormKind == 1) {
        if (FselectedDestAccCode.isEmpty())
            return refuse(kMsgIfNoBank, LkBank);
        if (!EdInFlowDate->IsValid())
            return refuse(kMsgIfBadPutDate, EdInFlowDate);
    }
    // Cost fields count only while the box is ticked. The amount must then be above zero, so an
    // untouched 0 is refused, and the note must hold more than blanks.
    if (const TCostPage* p = costPage(); p && p->cost->isChecked()) {
        const bool collect = p == &Collect;
        if (!(p->amount->Value() > Currency()))
            return refuse(collect ? kMsgIfNoCollectCost : kMsgIfNoBounceCost, p->amount);
        if (p->costNote->text().trimmed().isEmpty())
            return refuse(collect ? kMsgIfNoCollectCostNote : kMsgIfNoBounceCostNote, p->costNote);
    }
    // Operation 1 has had its own message above. Operations 2 and 3 arrive here empty when
    // loadCheque found no account, operation 4 when none was chosen, in which case the list is
    // opened at once.
    if (FselectedDestAccCode.trimmed().isEmpty()) {
        ShowMsg(kMsgIfNoTarget);
        if (FFormKind == 4) {
            LkNotes->setFocus();
            LkNotes->DropDown();
        }
        return;
    }
    done(mrOk);
}

// Turns the input into the value the caller stages; meant to be read after mrOk, since the checks
// are in Confirm. Each operation sets only its own fields, and the rest keep the defaults of
// TCSCFormValue.
TCSCFormValue TFInFlow_CSC::CSC_Value() const
{
    TCSCFormValue v;
    v.NoteInSanad = EdNote->text();
    v.DestAccCode = FselectedDestAccCode;
    v.NameDest = FselectedDestName;
    switch (FFormKind) {
    case 1:
        v.NewCheqeStatus = 1;
        v.IF_NuResid = EdFormNo->text().trimmed();
        v.IF_Date = FarsiStrToDate(EdInFlowDate->Date());
        v.IF_BankCode = LkBank->HasChoice() ? LkBank->KeyValue().toString() : QString();
        v.IF_chPlace = RgPlace->ItemIndex() == 1;
        break;
    case 2:
    case 3: {
        const TCostPage& p = FFormKind == 2 ? Collect : Bounce;
        // Status and operation numbers differ: operation 2 (collected) gives status 3 and
        // operation 3 (bounced) gives status 2.
        v.NewCheqeStatus = FFormKind == 2 ? 3 : 2;
        v.ActionDate = FarsiStrToDate(p.date->Date());
        // Without the tick the cost is passed on as zero with an empty description.
        v.ActionExpense = p.cost->isChecked() ? p.amount->Value() : Currency();
        v.ExpenseDesc = p.cost->isChecked() ? p.costNote->text().trimmed() : QString();
        break;
    }
    default:
        v.NewCheqeStatus = 0;
        v.ActionDate = FarsiStrToDate(EdReturnDate->Date());
        break;
    }
    return v;
}

// Handles leaving a date or the bank box, entering the note, and the Enter key. Enter that is used
// to move on is consumed; in a lookup without a choice it passes to the box itself.
bool TFInFlow_CSC::eventFilter(QObject* o, QEvent* e)
{
    auto* date = qobject_cast<ui::SolarDateEdit*>(o);
    // The check is delayed until the focus change is complete, because it may show a message and
    // move the focus back.
    if (e->type() == QEvent::FocusOut && date) {
        // Leaving for Cancel, or the dialog going, checks nothing.
        if (QApplication::focusWidget() != BCancel && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, [this, date] { dateLeft(date); });
        return QDialog::eventFilter(o, e);
    }
    // Opening the drop-down list also takes the focus from the box; the visible view tells that
    // case from really leaving it.
    if (e->type() == QEvent::FocusOut && o == LkBank && !LkBank->view()->isVisible())
        bankLeft();
    // Qt selects the whole text when a line edit is entered with Tab, and the next key would erase
    // the proposed note. Once that has happened, the selection is removed and the cursor put at
    // the end.
    if (e->type() == QEvent::FocusIn && o == EdNote)
        QTimer::singleShot(0, EdNote, [this] {
            EdNote->deselect();
            EdNote->end(false);
        });
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k))
        return QDialog::eventFilter(o, e);
    QWidget* next = nullptr;
    if (o == EdNote) {
        Confirm();
        return true;
    }
    if (o == LkBank && LkBank->HasChoice())
        next = EdFormNo;
    else if (o == EdFormNo)
        next = EdInFlowDate;
    else if (o == EdInFlowDate)
        next = EdNote;
    else if (o == LkNotes && LkNotes->HasChoice())
        next = EdReturnDate;
    else if (o == EdReturnDate)
        next = BOk;
    // Enter on the check box goes to the main note; the amount is reached by ticking, as
    // costToggled moves the focus there.
    for (TCostPage* p : {&Collect, &Bounce}) {
        if (o == p->date)
            next = p->cost;
        else if (o == p->cost)
            next = EdNote;
        else if (o == p->amount) {
            p->costNote->setFocus();
            // Selects the ten characters after the first bracket, the date in the proposed cost
            // note, so it can be overtyped at once. If the bracket is gone, only the focus moves.
            const int at = p->costNote->text().indexOf(u'(');
            if (at >= 0)
                p->costNote->setSelection(at + 1, 10);
            return true;
        } else if (o == p->costNote)
            next = EdNote;
    }
    if (!next)
        return QDialog::eventFilter(o, e);
    next->setFocus();
    return true;
}
