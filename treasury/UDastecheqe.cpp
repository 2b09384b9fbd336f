/*
 * Lists the cheque books of one bank account and starts the work done on them. The opener sets
 * BankCode and BankName first and then calls FormInit, which puts the code into the query and
 * opens the list. New books go through NewChequeBook, deletion through the list form's own command
 * with kDelDasteCheqe, and the leaves through another screen opened by its class name. The search
 * only filters the rows of the opened query.
 */
#include "treasury/UDastecheqe.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "treasury/UBankVerify.h"
#include "treasury/UCheqeBlackListJary.h"
#include "treasury/UDCheqeList.h"
#include "treasury/UDasteCheqe_NE.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString kWho = QStringLiteral("FDastecheqe");
}

// Row_ID is also the key field given to SetListDataSet. The -1 outcome has its own text, while
// other errors show the general delete message with their detail.
const TOperation kDelDasteCheqe{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_DasteCheqe;1"),
    .args = {"Row_ID"},
    .outcomes = {{-1, kMsgBookLeafUsed}},
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .done = kMsgBookDeleted,
    .changes = {QStringLiteral("H_DCheqe"), QStringLiteral("D_DCheqe")},
};

TFDastecheqe::TFDastecheqe(QWidget* owner) : TListForm(owner, CmdNew | CmdDelete | CmdRefresh), MsList(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FDastecheqe"));
    setWindowTitle(QStringLiteral("دسته چك"));
    PageControl->tabBar()->hide();
    MsList.SetSQL(QStringLiteral("SELECT h.Row_ID, h.DCheqeSerial_ID, h.PageNum, h.Bank_ID FROM dbo.H_DCheqe h "
                                 "WHERE h.Bank_ID = :Bank_ID ORDER BY h.Row_ID"));
    SetListDataSet(&MsList, QStringLiteral("Row_ID"));
    L_Search->setText(QStringLiteral("جستجوي کد :"));
    Grid->SetColumns({{QStringLiteral("Row_ID"), QStringLiteral("كد دسته چك"), 90, true, true},
                      {QStringLiteral("DCheqeSerial_ID"), QStringLiteral("شماره دسته چك"), 160, true, true},
                      {QStringLiteral("PageNum"), QStringLiteral("تعداد برگه"), 90, true, true}});
    Grid->SetExportName([] { return QStringLiteral("لیست دسته چک ها "); });
    B_New->setText(QStringLiteral("جديد F2"));
    B_Delete->setText(QStringLiteral("حذف F3"));
    B_Back->setText(QStringLiteral("بازگشت Esc"));
    B_Leaves = ui::Named(AddButton(QStringLiteral("وضعيت دسته چكها   F7 ")), "B_Leaves");
    // The print button of the list has no action yet.
    B_PrintList = ui::Named(new QToolButton(Tb_List), "B_PrintList");
    B_PrintList->setText(QStringLiteral("چاپ"));
    B_PrintList->setToolTip(QStringLiteral("چاپ لیست دسته چک ها"));
    B_Export = ui::Named(new QToolButton(Tb_List), "B_Export");
    B_Export->setText(QStringLiteral("استخراج داده ها"));
    B_Export->setPopupMode(QToolButton::InstantPopup);
    B_Export->setMinimumWidth(B_Export->fontMetrics().horizontalAdvance(B_Export->text()) + 36);
    B_Export->setMenu(NewExportMenu(B_Export, [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }));
    if (auto* l = qobject_cast<QBoxLayout*>(Tb_List->layout())) {
        // Looks for the inner row that holds the search box, so that the two buttons stand beside
        // it; without such a row they go at the end of the toolbar's own layout.
        QBoxLayout* row = l;
        for (int i = 0; i < l->count(); ++i)
            if (auto* h = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()); h && h->indexOf(E_Search) >= 0)
                row = h;
        row->addWidget(B_PrintList);
        row->addWidget(B_Export);
    }
    connect(E_Search, &QLineEdit::textChanged, this, &TFDastecheqe::filterBooks);
    connect(B_Leaves, &QPushButton::clicked, this, &TFDastecheqe::ShowLeaves);

    SetCommand(CmdDelete, {.op = &kDelDasteCheqe, .confirm = kMsgBookDeleteAsk});
    SetRight(CmdNew, [] { return UserAccess.F_DasteCheqe.Has(TI_Create); });
    SetRight(CmdDelete, [] { return UserAccess.F_DasteCheqe.Has(TI_Delete); });
    SetEmptyText(CmdDelete, QStringLiteral("داده اي براي حذف وجود ندارد"));
    WatchTables({QStringLiteral("H_DCheqe")});
}

// BankCode must be set by now, since the query is opened with it here. The search box takes the
// focus only on a visible screen.
void TFDastecheqe::FormInit()
{
    setWindowTitle(QStringLiteral("ليست دسته چك هاي مربوط به بانك ") + BankName);
    MsList.ParamByName(u"Bank_ID").SetAsString(BankCode.trimmed());
    OpenList();
    if (isVisible())
        FocusSearch();
}

void TFDastecheqe::NewRecord()
{
    // The list is read again only when a book was really stored; a cancelled or refused dialog
    // leaves it as it is.
    if (NewChequeBook(this, BankCode, BankName))
        RefreshList();
}

void TFDastecheqe::filterBooks(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        MsList.OnFilterRecord = nullptr;
        MsList.SetFiltered(false);
    } else {
        // The text is captured by value because the filter is called long after this method has
        // returned.
        MsList.OnFilterRecord = [t](db::DataSet& d) { return d.FieldByName(u"DCheqeSerial_ID").AsString().contains(t); };
        // Switched off and on again so that a filter already running is applied afresh with the
        // new text.
        MsList.SetFiltered(false);
        MsList.SetFiltered(true);
    }
    Grid->SyncSelection();
}

void TFDastecheqe::ShowLeaves()
{
    if (!UserAccess.Rep_DasteCheqe) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    // Without a current book the bank stays empty, which the leaf list takes as every bank.
    const QString bank = MsList.Active() && !MsList.IsEmpty() ? MsList.FieldByName(u"Bank_ID").AsString().trimmed() : QString();
    TActionDef def;
    def.name = QStringLiteral("ChequeLeaves");
    def.formClass = kLeafListScreen;
    def.placement = TPlacement::Mdi;
    // The order matters: Bank_ID has to be in place before InitForm runs, because InitForm chooses
    // the bank and runs the list.
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("Bank_ID"), .value = bank},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("InitForm")}};
    opener->Run(def);
}

void TFDastecheqe::keyPressEvent(QKeyEvent* e)
{
    // KeypadModifier is masked out, so only Ctrl, Shift, Alt and the like keep F7 from opening the
    // leaves.
    if (e->key() == Qt::Key_F7 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ShowLeaves();
        return;
    }
    TListForm::keyPressEvent(e);
}

// Registers the neighbouring treasury screens too, among them the leaf list that ShowLeaves opens
// by name.
void RegisterDastecheqeScreens()
{
    RegisterScreen<TFDastecheqe>(QStringLiteral("TFDastecheqe"));
    RegisterDCheqeListScreen();
    RegisterBankVerifyScreens();
    RegisterCheqeBlackListJaryScreen();
}
