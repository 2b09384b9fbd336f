/*
 * Lists received cheques in two views, on hand and assigned, and lets the user stage a new state
 * for them and issue the staged changes as a batch. The radio group holds the chosen view and
 * shown_ the one last loaded; load compares them, restarts the batch when they differ and rebuilds
 * the query, captions and state choices. A second page, for cheques on hand, corrects the written
 * details of the focused cheque through a stored procedure. Its boxes stay locked until StartEdit,
 * and CheqeID_ForUpdate names the cheque being shown.
 */
#include "treasury/UCheqeDaryaftee.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UChequeList.h"
#include "treasury/UResidVajh.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FCheqeDaryaftee");

// The numbers are what the grid's choice column hands to ChooseState and, through it, to the
// dialog for that change. The texts can be reworded freely, the numbers cannot.
const QList<QPair<int, QString>> kOnHandChoices = {
    {0, QStringLiteral("بدون تغيير")},
    {1, QStringLiteral("واگذار کردن به اشخاص")},
    {2, QStringLiteral("واگذار کردن به يک حساب خاص")},
    {3, QStringLiteral("برگشت کردن چک")},
    {4, QStringLiteral("در جريان وصول قرار دادن")},
    {5, QStringLiteral("عودت کردن به صاحب چک")},
    {6, QStringLiteral("نقد کردن به صندوق")},
    {7, QStringLiteral("نقد کردن به بانک")},
};
// An assigned cheque allows fewer changes but keeps the same numbering. Number 5 reads differently
// here: the cheque comes back to us, while from on hand it goes back to its owner. The view must
// therefore travel with the number.
const QList<QPair<int, QString>> kAssignedChoices = {
    {0, QStringLiteral("بدون تغيير")}, {3, QStringLiteral("برگشت کردن چک")}, {5, QStringLiteral("عودت کردن چک به ما")}};

} // namespace

// The argument names are the keys of the record that ConfirmEdit builds. The result -1 has a text
// of its own.
const TOperation kUpdDCheqe{
    .procedure = QStringLiteral("UPD_D_Cheqe;1"),
    .args = {TArg("Ch_AutoId"), TArg("N_Ch_No"), TArg("N_Ch_Date"), TArg("N_Ch_Jary"), TArg("N_Ch_Place"), TArg("N_Ch_UserCode")},
    .outcomes = {{-1, kMsgCscChanged}},
    .failure = kMsgIssueDatabaseError,
    .error = kMsgIssueDatabaseError,
    .errorDetail = true,
    .changes = {QStringLiteral("Cheqe")},
};

TFCheqeDaryaftee::TFCheqeDaryaftee(QWidget* owner) : TChequeListForm(owner, kWho, 1)
{
    setObjectName(QStringLiteral("FCheqeDaryaftee"));
    setWindowTitle(QStringLiteral("چکهاي دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);
    auto* v = new QVBoxLayout(this);

    FilterPanel = ui::Named(new QWidget(this), "FilterPanel");
    auto* top = new QHBoxLayout(FilterPanel);
    top->setContentsMargins(0, 0, 0, 0);
    // Index 0 is on hand and 1 is assigned; CurrentView and SetView rely on this order.
    RgView = ui::Named(new ui::RadioGroup(QStringLiteral(" انتخاب نوع چک "),
                                          {QStringLiteral("چکهاي دريافتي موجود=F2"), QStringLiteral("چکهاي دريافتي واگذار شده=F3")},
                                          FilterPanel),
                       "RgView");
    RgView->SetItemIndex(0);
    top->addWidget(RgView);
    top->addWidget(AddRangeBox(FilterPanel, QStringLiteral("محدوده تاريخ سررسيد")).box, 1);
    GbPayer = ui::Named(new QGroupBox(QStringLiteral("  چکهاي دريافت شده "), FilterPanel), "GbPayer");
    auto* pg = new QHBoxLayout(GbPayer);
    // The caption is a local variable, so eventFilter recognises it later by the object name given
    // here.
    auto* payerCaption = ui::Named(new QLabel(QStringLiteral("از نام حساب:"), GbPayer), "LPayerCaption");
    LPayer = ui::Named(new QLabel(GbPayer), "LPayer");
    LPayer->setMinimumWidth(170);
    LPayer->setFrameShape(QFrame::StyledPanel);
    BPayer = ui::Named(new QPushButton(QStringLiteral("Ctrl+F3"), GbPayer), "BPayer");
    // In a dialog an auto-default button can take the Enter key, which this screen uses for moving
    // between boxes and for searching.
    BPayer->setAutoDefault(false);
    pg->addWidget(payerCaption);
    pg->addWidget(LPayer, 1);
    pg->addWidget(BPayer);
    top->addWidget(GbPayer);
    v->addWidget(FilterPanel);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    auto* listPage = new QWidget(Pages);
    auto* lv = new QVBoxLayout(listPage);
    lv->setContentsMargins(4, 4, 4, 4);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو  :"), listPage));
    CbSearchField = ui::Named(new QComboBox(listPage), "CbSearchField");
    // The order counts: Search treats index 1 as the back number and anything else as the cheque
    // number.
    CbSearchField->addItems({QStringLiteral("شماره چك "), QStringLiteral("پشت نمره")});
    search->addWidget(CbSearchField);
    EdSearch = ui::Named(new QLineEdit(listPage), "EdSearch");
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    EdSearch->setMaximumWidth(200);
    search->addWidget(EdSearch);
    BSearch = ui::Named(new QPushButton(QStringLiteral("جستجو  F6"), listPage), "BSearch");
    BSearch->setAutoDefault(false);
    search->addWidget(BSearch);
    search->addStretch(1);
    lv->addLayout(search);

    Grid = ui::Named(new grid::GridView(listPage), "cxGrid1");
    // The TName caption is a starting value. load changes it with the view, since the same column
    // shows the payer on hand and the receiver when assigned.
    Grid->SetColumns({{QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نمره"), 80, false, true},
                      {kCscTargetField, QStringLiteral("شرح"), 110, true, true},
                      {kCscStateField, QStringLiteral("حالت جديد"), 160},
                      {QStringLiteral("TName"), QStringLiteral("نام پرداخت کننده"), 130, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 90, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 100, true, true},
                      {QStringLiteral("Shdate"), QStringLiteral("تاريخ"), 75, true, true},
                      {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 70, true, true},
                      {QStringLiteral("Nu_Vajh"), QStringLiteral("شماره وجه"), 65, true, true}});
    Grid->SetDataSet(&MsList);
    AddLayoutSaving(Grid);
    stretchGrid = Grid;
    lv->addWidget(Grid, 1);
    Pages->addTab(listPage, QStringLiteral("ليست چکها"));

    // The details page of an on-hand cheque.
    auto* details = new QWidget(Pages);
    auto* dg = new QGridLayout(details);
    LDPayer = ui::Named(new QLabel(details), "LDPayer");
    LDPrice = ui::Named(new QLabel(details), "LDPrice");
    for (QLabel* l : {LDPayer, LDPrice}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(200);
        // AlignAbsolute is needed because Qt mirrors a plain AlignRight to the left in a
        // right-to-left layout.
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    EdDNo = ui::Named(new QLineEdit(details), "EdDNo");
    EdDNo->setMaxLength(20);
    EdDDate = ui::Named(new ui::SolarDateEdit(details), "EdDDate");
    EdDJary = ui::Named(new QLineEdit(details), "EdDJary");
    EdDJary->setMaxLength(20);
    EdDUserCode = ui::Named(new QLineEdit(details), "EdDUserCode");
    EdDUserCode->setMaxLength(20);
    EdDPlace = ui::Named(new QLineEdit(details), "EdDPlace");
    EdDPlace->setMaxLength(30);
    const struct {
        const char16_t* caption;
        QWidget* box;
    } rows[] = {{u"نام پرداخت کننده :", LDPayer}, {u"مبلغ چک :", LDPrice},     {u"شماره چک :", EdDNo},
                {u"تاريخ سررسيد :", EdDDate},    {u"جاري چک :", EdDJary},    {u"پشت نمره :", EdDUserCode},
                {u"نام بانک :", EdDPlace}};
    // Two pairs a line, the payer and the amount first.
    int r = 0;
    for (const auto& row : rows) {
        dg->addWidget(new QLabel(QString::fromUtf16(row.caption), details), r / 2, (r % 2) * 2);
        dg->addWidget(row.box, r / 2, (r % 2) * 2 + 1);
        // The cast passes over the two labels, which were aligned above, and the date box is left
        // with its own alignment.
        if (auto* e = qobject_cast<QLineEdit*>(row.box); e && e != EdDDate)
            e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        ++r;
    }
    r = (r + 1) / 2;
    auto* db = new QHBoxLayout;
    BEdit = ui::Named(new QPushButton(QStringLiteral("اصلاح"), details), "BEdit");
    BConfirm = ui::Named(new QPushButton(QStringLiteral("تايـيد"), details), "BConfirm");
    BCancelEdit = ui::Named(new QPushButton(QStringLiteral("انصراف"), details), "BCancelEdit");
    for (QPushButton* b : {BEdit, BConfirm, BCancelEdit}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        db->addWidget(b);
    }
    db->addStretch(1);
    dg->addLayout(db, r, 0, 1, 4);
    dg->setColumnStretch(4, 1);
    dg->setRowStretch(r + 1, 1);
    Pages->addTab(details, QStringLiteral("نمايش مشخصات چک و اصلاح آن"));
    v->addWidget(Pages, 1);

    AddBatchRows(v, QKeySequence(Qt::SHIFT | Qt::Key_S));
    ApplyDefaultGridStyle(this);

    connect(BRange, &QPushButton::clicked, this, &TFCheqeDaryaftee::dxButton6Click);
    connect(BPayer, &QPushButton::clicked, this, &TFCheqeDaryaftee::ChoosePayer);
    connect(BSearch, &QPushButton::clicked, this, &TFCheqeDaryaftee::Search);
    connect(BEdit, &QPushButton::clicked, this, &TFCheqeDaryaftee::StartEdit);
    connect(BConfirm, &QPushButton::clicked, this, &TFCheqeDaryaftee::ConfirmEdit);
    connect(BCancelEdit, &QPushButton::clicked, this, &TFCheqeDaryaftee::CancelEdit);
    connect(Pages, &QTabWidget::currentChanged, this, &TFCheqeDaryaftee::pageChanged);
    // textEdited reports the user's typing and not text set by code, so places that change the box
    // or the list themselves set NewSearch on their own.
    connect(EdSearch, &QLineEdit::textEdited, this, [this] { NewSearch = true; });
    connect(CbSearchField, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
        NewSearch = true;
    });
    // clicked comes from the user and not from SetItemIndex, so SetView can set the radio group
    // without being called again. The group has already moved when this runs, which is why SetView
    // compares with shown_.
    for (QRadioButton* rb : {RgView->Button(0), RgView->Button(1)})
        connect(rb, &QRadioButton::clicked, this, [this] { SetView(RgView->ItemIndex() == 1 ? Assigned : OnHand); });
    for (QWidget* w : {static_cast<QWidget*>(EdPrice), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(payerCaption),
                       static_cast<QWidget*>(LPayer), static_cast<QWidget*>(Grid), static_cast<QWidget*>(EdDNo),
                       static_cast<QWidget*>(EdDDate), static_cast<QWidget*>(EdDJary), static_cast<QWidget*>(EdDUserCode),
                       static_cast<QWidget*>(EdDPlace)})
        w->installEventFilter(this);

    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), [this] { dxButton6Click(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] {
             // The details page shows one cheque with the filter panel disabled, so the key may
             // not change the payer from there.
             if (Pages->currentIndex() == 0)
                 ChoosePayer();
         }},
        {QKeySequence(Qt::Key_F2), [this] { SetView(OnHand); }},
        {QKeySequence(Qt::Key_F3), [this] { SetView(Assigned); }},
        {QKeySequence(Qt::Key_F5), [this] { EdSearch->setFocus(); EdSearch->selectAll(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // The keys work while the focus is inside this screen, so they do not clash with the same
        // keys on another one.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // The details start empty and locked, then the first view is loaded without any range
    // condition.
    clearDetails();
    load(false);
}

TFCheqeDaryaftee::~TFCheqeDaryaftee() = default;

void TFCheqeDaryaftee::FormShow()
{
    // The layout name must be set before the restore, which looks the saved layout up by it.
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    CbSearchField->setCurrentIndex(0);
    Pages->setCurrentIndex(0);
    EdSearch->clear();
    EdSearch->setFocus();
}

TFCheqeDaryaftee::View TFCheqeDaryaftee::CurrentView() const { return RgView->ItemIndex() == 1 ? Assigned : OnHand; }
int TFCheqeDaryaftee::viewIndex() const { return RgView->ItemIndex(); }
// Any index other than 1 means on hand.
void TFCheqeDaryaftee::setViewIndex(int index) { SetView(index == 1 ? Assigned : OnHand); }
QString TFCheqeDaryaftee::toDate() const { return EdTo->Date(); }
void TFCheqeDaryaftee::setToDate(const QString& solar) { EdTo->SetDate(solar); }

// The radio group is set first because load reads the view from it. Choosing the view already
// shown does nothing, so the batch and any range in force stay as they are.
void TFCheqeDaryaftee::SetView(View view)
{
    RgView->SetItemIndex(view == Assigned ? 1 : 0);
    if (view == shown_)
        return;
    // Returning to the list page makes pageChanged clear the details and enable the filter panel,
    // before load hides the details tab for the assigned view.
    Pages->setCurrentIndex(0);
    load(false);
}

// Fills the list for the chosen view. With filtered false the range, payer and price boxes are
// ignored and the whole view appears. Loading the same view again keeps the current batch; a
// change of view, or a batch with no TempId, starts a new one.
void TFCheqeDaryaftee::load(bool filtered)
{
    const bool assigned = CurrentView() == Assigned;
    if (shown_ != CurrentView() || !Batch.TempId()) {
        // A view of its own: the batch starts anew (the staged lines go with the old one).
        shown_ = CurrentView();
        Batch.Start();
    }
    GbPayer->setVisible(!assigned);
    Pages->setTabVisible(1, !assigned);
    Grid->SetColumnCaption(QStringLiteral("TName"), assigned ? QStringLiteral("نام دريافت کننده") : QStringLiteral("نام پرداخت کننده"));
    // Both the choices and the handler are set on each load, as the allowed changes depend on the
    // view.
    Grid->SetChoiceColumn(kCscStateField, assigned ? kAssignedChoices : kOnHandChoices, [this](int value) { ChooseState(value); });
    ClearChoices();
    // The query is closed before its text is replaced below. An empty payer label sends an empty
    // account code, so a CodeHesab left from before does not narrow the list.
    MsList.Close();
    // The payer is the account the cheque's first row came from, in both views.
    const TChequeRange r = filtered ? ChequeRange(EdFrom, EdTo, QStringLiteral("f.Ch_SeAcc"), LPayer->text().isEmpty() ? QString() : CodeHesab,
                                                  EdPrice, QStringLiteral("c."))
                                    : TChequeRange{};
    // On hand: the payer and the receipt that brought the cheque; assigned: the receiver
    // and the receipt of the first row. The conditions are program text, the values bound.
    const QString sql = QStringLiteral(
        "SELECT c.Ch_AutoId, coalesce(hc.Nu_Vajh, hv.Nu_Vajh) AS Nu_Vajh, c.Ch_No, c.Ch_UserCode, c.Ch_ShDate AS Shdate, c.Ch_Desc, "
        "c.Ch_Price, ltrim(a.Acc_Name) AS TName, c.Ch_Place, c.Ch_Jary "
        "FROM dbo.Cheqe c "
        "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
        "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
        "LEFT JOIN dbo.H_Vajh hc ON hc.Id_Vajh = c.Vajh_Id AND %1 "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = %2 "
        "WHERE c.Ch_Type = '0' AND c.Ch_Status = %3 AND c.Ch_IsLastStatus")
                            .arg(assigned ? QStringLiteral("false") : QStringLiteral("true"),
                                 assigned ? QStringLiteral("c.Ch_DtAcc") : QStringLiteral("f.Ch_SeAcc"),
                                 assigned ? QStringLiteral("6") : QStringLiteral("0"))
        + r.where + QStringLiteral(" ORDER BY c.Ch_ShDate, c.Ch_AutoId");
    // In the query f is the cheque's first row: with FS_AutoId null or 0 the row is its own first,
    // while row 12 with FS_AutoId 5 takes its payer from row 5. On hand, the row's own receipt
    // number wins over the first row's; when assigned, the false join condition leaves hc empty
    // and coalesce falls to hv. The range conditions are added after arg has run, so their text is
    // not searched for placeholders. Bind follows SetSQL because it fills the parameters of that
    // text.
    TryDatabase(kWho, {}, [&] {
        MsList.SetSQL(sql);
        r.Bind(MsList);
        MsList.Open();
    });
    // The rows are new, so the next search counts as a first one and not as a continuation.
    NewSearch = true;
}

void TFCheqeDaryaftee::dxButton6Click()
{
    // A refusal here leaves the list, its filter and the batch untouched.
    if (!Batch.AskNewRange())
        return;
    load(true);
    // A number still in the search box is looked up again in the new rows.
    if (!EdSearch->text().trimmed().isEmpty())
        LocateTypedNumber(EdSearch, Grid);
}

void TFCheqeDaryaftee::ChoosePayer()
{
    // A chosen payer applies at once, together with the other range conditions; leaving the choice
    // without one changes nothing.
    if (PickCounterParty(LPayer, CompanyOptions().Acc_Bestan, 0))
        dxButton6Click();
}

void TFCheqeDaryaftee::ChooseState(int value)
{
    // The dialog gets both the number and the view's kind, because the same number can mean
    // different things in the two views. IssueChanges passes the same kind to the procedure, so
    // the two mappings must stay equal.
    StageChoice(value,
                [this, value](qint64 id, TCSCFormValue& v) {
                    return ReceivedChequeDialog(id, value, CurrentView() == Assigned ? DaryafteeVagozarShode : Daryaftee_Mojod, v);
                },
                Grid);
}

void TFCheqeDaryaftee::IssueChanges(TChequeBatchIssue::Voucher voucher, bool print)
{
    // Remembers the focused cheque by its id, with 0 for none. The lambda holds a copy, as the
    // reload replaces the rows it was read from.
    const qint64 at = MsList.Active() && !MsList.IsEmpty() ? MsList.FieldByName(u"Ch_AutoId").AsLargeInt() : 0;
    Batch.Issue({.procedure = QStringLiteral("Sodore_Csc_Daryaftee;1"),
                 .kind = int(CurrentView() == Assigned ? DaryafteeVagozarShode : Daryaftee_Mojod), .date = EdDate->Date(),
                 .note = EdNote->text(), .dateBox = EdDate, .backButton = BBack, .voucher = voucher, .print = print},
                [this, at](const TIssueResult&) {
                    // After issuing, the view is read without the range conditions. A cheque whose
                    // state has changed may have left this view, and then there is no row to
                    // return to.
                    load(false);
                    if (at > 0 && MsList.Active())
                        MsList.Locate(u"Ch_AutoId", QVariant(at));
                });
}

void TFCheqeDaryaftee::Search()
{
    const bool back = CbSearchField->currentIndex() == 1;
    // The first text serves when nothing matches, the second when a repeated search finds no
    // further match. NewSearch separates the two cases.
    SearchChequeList(MsList, Grid, EdSearch, back ? QStringLiteral("Ch_UserCode") : QStringLiteral("Ch_No"), NewSearch,
                     back ? QStringLiteral("پشت نمره مورد نظر يافت نشد") : QStringLiteral("شماره مورد نظر يافت نشد"),
                     back ? QStringLiteral("پشت نمره مورد نظر ديگر يافت نشد") : QStringLiteral("شماره مورد نظر ديگر يافت نشد"));
}

// ---- The details page -------------------------------------------------------------------

void TFCheqeDaryaftee::pageChanged(int index)
{
    // Entering the details page fills it from the focused row. Leaving it clears the page and
    // gives back the filter panel that loadDetails disabled.
    if (index == 1) {
        loadDetails();
        return;
    }
    FilterPanel->setEnabled(true);
    clearDetails();
}

void TFCheqeDaryaftee::clearDetails()
{
    // -1 means that no cheque is shown. StartEdit and ConfirmEdit test for it before they do
    // anything.
    CheqeID_ForUpdate = -1;
    for (QLabel* l : {LDPayer, LDPrice})
        l->clear();
    // The cast gives the list a single pointer type, without which the braces would not compile.
    for (QLineEdit* e : {EdDNo, static_cast<QLineEdit*>(EdDDate), EdDJary, EdDUserCode, EdDPlace}) {
        e->clear();
        e->setEnabled(false);
    }
    for (QPushButton* b : {BEdit, BConfirm, BCancelEdit})
        b->setEnabled(false);
}

void TFCheqeDaryaftee::loadDetails()
{
    // Clearing first means that an early return below leaves an empty, locked page and not the
    // previous cheque's values.
    clearDetails();
    if (CurrentView() != OnHand || !MsList.Active() || MsList.IsEmpty())
        return;
    // A double holds whole numbers exactly up to 2^53, so ids below that survive the conversion
    // here and the one back to qint64.
    CheqeID_ForUpdate = double(MsList.FieldByName(u"Ch_AutoId").AsLargeInt());
    LDPayer->setText(MsList.FieldByName(u"TName").AsString().trimmed());
    LDPrice->setText(ui::GroupDigits(ui::DropZeroFraction(MsList.FieldByName(u"Ch_Price").AsCurrency().ToPlainString())));
    EdDNo->setText(MsList.FieldByName(u"Ch_No").AsString().trimmed());
    EdDPlace->setText(MsList.FieldByName(u"Ch_Place").AsString().trimmed());
    EdDUserCode->setText(MsList.FieldByName(u"Ch_UserCode").AsString().trimmed());
    EdDDate->SetDate(MsList.FieldByName(u"Shdate").AsString().trimmed());
    EdDJary->setText(MsList.FieldByName(u"Ch_Jary").AsString().trimmed());
    // While a cheque is shown the filter stays locked, so the list under the page cannot be
    // reloaded with other rows.
    FilterPanel->setEnabled(false);
    BEdit->setEnabled(true);
    BEdit->setFocus();
}

// Unlocks the five boxes and swaps the usable buttons: confirm and cancel go on, edit goes off.
// The focus is set last because a disabled box cannot take it.
void TFCheqeDaryaftee::StartEdit()
{
    if (CheqeID_ForUpdate < 0)
        return;
    for (QLineEdit* e : {EdDNo, static_cast<QLineEdit*>(EdDDate), EdDJary, EdDUserCode, EdDPlace})
        e->setEnabled(true);
    BConfirm->setEnabled(true);
    BCancelEdit->setEnabled(true);
    BEdit->setEnabled(false);
    EdDNo->setFocus();
}

void TFCheqeDaryaftee::ConfirmEdit()
{
    // An enabled confirm button is the sign that StartEdit has run; without it the values are on
    // display and not being edited.
    if (CheqeID_ForUpdate < 0 || !BConfirm->isEnabled())
        return;
    // The checks run from top to bottom and stop at the first failure, so one message appears and
    // the focus goes to its box. The back number is not among them and may be left empty.
    const struct {
        bool fails;
        QString text;
        QWidget* box;
    } checks[] = {
        {EdDNo->text().trimmed().isEmpty(), kMsgDcNoNumber, EdDNo},
        {!EdDDate->IsValid(), kMsgDcBadDate, EdDDate},
        {EdDPlace->text().trimmed().isEmpty(), kMsgDcNoBank, EdDPlace},
        {EdDJary->text().trimmed().isEmpty(), kMsgDcNoJary, EdDJary},
    };
    for (const auto& c : checks)
        if (c.fails) {
            ShowMsg(c.text);
            c.box->setFocus();
            return;
        }
    // The typed solar date is converted to a calendar date at midnight. This comes after the
    // checks because the conversion needs a valid date.
    const TRecord rec{{QStringLiteral("Ch_AutoId"), CheqeID_ForUpdate},
                      {QStringLiteral("N_Ch_No"), EdDNo->text().trimmed()},
                      {QStringLiteral("N_Ch_Date"), QDateTime(FarsiStrToDate(EdDDate->Date()), QTime(0, 0))},
                      {QStringLiteral("N_Ch_Jary"), EdDJary->text().trimmed()},
                      {QStringLiteral("N_Ch_Place"), EdDPlace->text().trimmed()},
                      {QStringLiteral("N_Ch_UserCode"), EdDUserCode->text().trimmed()}};
    // Only 1 is a success; -1 shows its text and any other result the failure, and the
    // typed values stay.
    if (!RunOperation(kUpdDCheqe, rec, kWho).Ok())
        return;
    // The id is turned back into a whole number to find the cheque again, as a new due date can
    // move it to another place in the list.
    const qint64 id = qint64(CheqeID_ForUpdate);
    TryDatabase(kWho, {}, [this] { MsList.Reopen(); });
    if (MsList.Active())
        MsList.Locate(u"Ch_AutoId", QVariant(id));
    Grid->SyncSelection();
    ShowMsg(kMsgDcCorrected);
    // Leaving through CancelEdit reads the row once more, so the page shows the stored values and
    // its boxes are locked again.
    CancelEdit();
}

// Ends an edit by reading the list again and refilling the page from it, which discards whatever
// was typed. The id is copied first because loadDetails resets CheqeID_ForUpdate; 0 stands for no
// cheque and skips the lookup.
void TFCheqeDaryaftee::CancelEdit()
{
    const qint64 id = CheqeID_ForUpdate < 0 ? 0 : qint64(CheqeID_ForUpdate);
    TryDatabase(kWho, {}, [this] { MsList.Reopen(); });
    if (id && MsList.Active())
        MsList.Locate(u"Ch_AutoId", QVariant(id));
    loadDetails();
}

// ---- Keys -------------------------------------------------------------------------------

bool TFCheqeDaryaftee::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the amount box applies the range, just as its button does.
        if (o == EdPrice && enter) {
            dxButton6Click();
            return true;
        }
        // Enter with a number typed searches. Enter in an empty box, or the Down key, moves to the
        // list instead.
        if (o == EdSearch && (enter || k->key() == Qt::Key_Down)) {
            if (enter && !EdSearch->text().trimmed().isEmpty())
                Search();
            else
                Grid->setFocus();
            return true;
        }
        if (o == EdSearch && k->key() == Qt::Key_F6) {
            Search();
            return true;
        }
        // F6 on the grid repeats the search, so the user can step through matches without going
        // back to the search box.
        if (o == Grid && k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
            Search();
            return true;
        }
        // The correction's boxes in their order: number, due date, account number, back
        // number, bank, then the confirm.
        if (enter) {
            // Enter moves one place along this list: from EdDJary at index 2 to EdDUserCode at
            // index 3, and from EdDPlace to the confirm button. A widget outside the list gives -1
            // and the key goes on to the base class.
            const QList<QWidget*> order{EdDNo, EdDDate, EdDJary, EdDUserCode, EdDPlace, BConfirm};
            if (const int i = order.indexOf(static_cast<QWidget*>(o)); i >= 0 && i + 1 < order.size()) {
                order[i + 1]->setFocus();
                return true;
            }
        }
    }
    // A double click on the payer or on its caption opens the same choice as the button.
    if (e->type() == QEvent::MouseButtonDblClick && (o == LPayer || o->objectName() == QLatin1String("LPayerCaption"))) {
        ChoosePayer();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterCheqeDaryafteeScreen()
{
    // The screen is registered under this name, so callers that open it by name must use the same
    // text.
    RegisterScreen<TFCheqeDaryaftee>(QStringLiteral("TFCheqeDaryaftee"));
}
