/*
 * Shows the table of distrusted accounts in a grid and edits it through one panel on the same
 * screen. Add and Change open the panel and note their purpose in ActionKind; Confirm reads it to
 * choose between the insert and the update. Buttons and keys lead to the same methods. After a
 * successful write Refresh reads the list again, puts the name search back and returns to the row
 * that had the focus.
 */
#include "treasury/UCheqeBlackListJary.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "shell/UDefined_Value.h"
#include "documents/UDocumentPieces.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kWho = QStringLiteral("FCheqeBlackListJary");
}

// The names in args match the placeholders of the statement, and Confirm fills a record under the
// same names. A renamed field has to change in all three places.
const TOperation kNewBlackJary{
    .preset = TOpPreset::Create,
    .statement = QStringLiteral("INSERT INTO dbo.CheqeBlackListJary (JaryCode, Ch_BankName) VALUES (:JaryCode, :Ch_BankName)"),
    .args = {"JaryCode", "Ch_BankName"},
    .errorDetail = true,
    .changes = {QStringLiteral("CheqeBlackListJary")},
};

// The row is found by RowID, so both the account number and the bank name can be changed.
const TOperation kEditBlackJary{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.CheqeBlackListJary SET JaryCode = :JaryCode, Ch_BankName = :Ch_BankName WHERE RowID = :RowID"),
    .args = {"JaryCode", "Ch_BankName", "RowID"},
    .errorDetail = true,
    .changes = {QStringLiteral("CheqeBlackListJary")},
};

const TOperation kDelBlackJary{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.CheqeBlackListJary WHERE RowID = :RowID"),
    .args = {"RowID"},
    .errorDetail = true,
    .changes = {QStringLiteral("CheqeBlackListJary")},
};

// MsList takes the address of FDM1's connection before the body runs, so the data module must
// exist before this screen is created.
TFCheqeBlackListJary::TFCheqeBlackListJary(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FCheqeBlackListJary"));
    setWindowTitle(QStringLiteral("ليست جاري هاي بد حساب"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("نـــام بـــانک :"), this));
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setMaximumWidth(220);
    search->addWidget(EdSearch);
    search->addStretch(1);
    B_Export = ui::Named(new QToolButton(this), "B_Export");
    B_Export->setText(QStringLiteral("استخراج داده ها"));
    B_Export->setPopupMode(QToolButton::InstantPopup);
    B_Export->setMinimumWidth(B_Export->fontMetrics().horizontalAdvance(B_Export->text()) + 36);
    // Grid is created further down. The lambda reads the member when a format is chosen, by which
    // time it is set.
    B_Export->setMenu(NewExportMenu(B_Export, [this](grid::ExportFormat f) { grid::ExportGridWithDialog(*Grid, f, this); }));
    search->addWidget(B_Export);
    root->addLayout(search);

    // RowID comes last in the order so that two rows with the same bank and account number keep a
    // fixed sequence between readings.
    MsList.SetSQL(QStringLiteral("SELECT RowID, JaryCode, Ch_BankName FROM dbo.CheqeBlackListJary ORDER BY Ch_BankName, JaryCode, RowID"));
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("JaryCode"), QStringLiteral(" شماره جاري"), 200, true, true},
                      {QStringLiteral("Ch_BankName"), QStringLiteral("نام بانک"), 200, true, true}});
    Grid->SetExportName([] { return QStringLiteral("ليست جاري هاي بد حساب"); });
    Grid->SetExportRight([] { return true; });
    root->addWidget(Grid, 1);
    search_ = new TPatternBox(EdSearch, Grid, this);
    search_->SetTarget(&MsList, QStringLiteral("Ch_BankName"));

    // The entry panel.
    P_Entry = ui::Named(new QFrame(this), "P_Entry");
    P_Entry->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QGridLayout(P_Entry);
    L_EntryTitle = ui::Named(new QLabel(P_Entry), "L_EntryTitle");
    L_EntryTitle->setAlignment(Qt::AlignCenter);
    EdBankName = ui::Named(new QLineEdit(P_Entry), "EdBankName");
    EdBankName->setMaxLength(20);
    B_Pick = ui::Named(new QToolButton(P_Entry), "B_Pick");
    B_Pick->setText(QStringLiteral("..."));
    EdJary = ui::Named(new QLineEdit(P_Entry), "EdJary");
    EdJary->setMaxLength(22);
    // An account number reads left to right even though the form runs right to left.
    EdJary->setLayoutDirection(Qt::LeftToRight);
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تائيد   Ctrl+S"), P_Entry), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف    Esc"), P_Entry), "B_Cancel");
    pl->addWidget(L_EntryTitle, 0, 0, 1, 4);
    pl->addWidget(new QLabel(QStringLiteral("نـام بـــانک :"), P_Entry), 1, 0);
    pl->addWidget(EdBankName, 1, 1);
    pl->addWidget(B_Pick, 1, 2);
    pl->addWidget(new QLabel(QStringLiteral("جاري چک :"), P_Entry), 2, 0);
    pl->addWidget(EdJary, 2, 1);
    pl->addWidget(B_Ok, 3, 1);
    pl->addWidget(B_Cancel, 3, 2, 1, 2);
    root->addWidget(P_Entry);
    P_Entry->hide();
    // Built after EdBankName and B_Pick because it takes both pointers.
    Completion = new TDescriptionBox(EdBankName, B_Pick, [] { return DFT_Bank; }, kWho);

    auto* buttons = new QHBoxLayout;
    B_New = ui::Named(new QPushButton(QStringLiteral("ايجاد    F2"), this), "B_New");
    B_Edit = ui::Named(new QPushButton(QStringLiteral("اصلاح    F4"), this), "B_Edit");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف    F3"), this), "B_Delete");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    for (QPushButton* b : {B_New, B_Edit, B_Delete, B_Back})
        buttons->addWidget(b);
    buttons->addStretch(1);
    root->addLayout(buttons);

    connect(B_New, &QPushButton::clicked, this, &TFCheqeBlackListJary::Add);
    connect(B_Edit, &QPushButton::clicked, this, &TFCheqeBlackListJary::Change);
    connect(B_Delete, &QPushButton::clicked, this, &TFCheqeBlackListJary::Delete);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Ok, &QPushButton::clicked, this, &TFCheqeBlackListJary::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &TFCheqeBlackListJary::Cancel);
    // The filter lets Enter walk from the bank name to the account number and on to the confirm
    // button.
    for (QWidget* w : {static_cast<QWidget*>(EdBankName), static_cast<QWidget*>(EdJary)})
        w->installEventFilter(this);
    // The first reading comes last in the building, since Refresh uses both search_ and Grid.
    Refresh();
    resize(520, 480);
}

void TFCheqeBlackListJary::Refresh()
{
    // Remembers the focused row by RowID, because its position can change with the new reading. A
    // closed or empty list gives an invalid value, and the search for the row is then skipped.
    const QVariant at = MsList.Active() && !MsList.IsEmpty() ? MsList.FieldByName(u"RowID").Value() : QVariant();
    TryDatabase(kWho, {}, [this] {
        MsList.Close();
        MsList.Open();
    });
    // The name search is applied again before the row is looked up, so the row is sought in the
    // list as the user will see it.
    search_->Apply();
    // Active is tested again because the opening above may have failed.
    if (at.isValid() && MsList.Active())
        MsList.Locate(QStringLiteral("RowID"), at);
    Grid->SyncSelection();
}

// Opens the entry panel and disables the list and its actions. The focused row therefore stays put
// while the panel is open, which matters because Confirm takes the RowID of a change from that row
// and not from a saved copy.
void TFCheqeBlackListJary::openPanel(const QString& title)
{
    L_EntryTitle->setText(title);
    for (QWidget* w : {static_cast<QWidget*>(Grid), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(B_New),
                       static_cast<QWidget*>(B_Edit), static_cast<QWidget*>(B_Delete), static_cast<QWidget*>(B_Export)})
        w->setEnabled(false);
    P_Entry->show();
    EdBankName->setFocus();
}

// Empties the boxes as well as hiding them, so the next Add starts blank. The widgets enabled here
// must be the same ones that openPanel disables, or one of them would stay locked.
void TFCheqeBlackListJary::closePanel()
{
    EdBankName->clear();
    EdJary->clear();
    P_Entry->hide();
    for (QWidget* w : {static_cast<QWidget*>(Grid), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(B_New),
                       static_cast<QWidget*>(B_Edit), static_cast<QWidget*>(B_Delete), static_cast<QWidget*>(B_Export)})
        w->setEnabled(true);
    Grid->setFocus();
}

void TFCheqeBlackListJary::Add()
{
    ActionKind = 0;
    openPanel(QStringLiteral("ايجاد جاري بدحساب"));
}

void TFCheqeBlackListJary::Change()
{
    // With no row there is nothing to fill the panel from, so the request ends with a message and
    // the panel stays closed.
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgBlackEmpty);
        return;
    }
    ActionKind = 1;
    openPanel(QStringLiteral("اصلاح جاري بدحساب"));
    // The boxes are filled from the focused row, which openPanel has just locked in place.
    EdBankName->setText(MsList.FieldByName(u"Ch_BankName").AsString());
    EdJary->setText(MsList.FieldByName(u"JaryCode").AsString());
}

void TFCheqeBlackListJary::Delete()
{
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgBlackEmpty);
        return;
    }
    // Any answer other than Yes, such as closing the question, leaves the row alone.
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف هستيد؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The list is read again after a successful delete; on failure it stays as it was.
    if (RunOperation(kDelBlackJary, TRecord{{QStringLiteral("RowID"), MsList.FieldByName(u"RowID").AsInteger()}}, kWho).Ok())
        Refresh();
}

void TFCheqeBlackListJary::Confirm()
{
    // Spaces count as a name: only an empty box is refused.
    if (EdBankName->text().isEmpty()) {
        ShowMsg(kMsgBlackNoBank);
        EdBankName->setFocus();
        return;
    }
    if (EdJary->text().isEmpty()) {
        ShowMsg(kMsgBlackNoJary);
        EdJary->setFocus();
        return;
    }
    TRecord rec{{QStringLiteral("JaryCode"), EdJary->text()}, {QStringLiteral("Ch_BankName"), EdBankName->text()}};
    // An insert has no RowID yet, so the record gets one just for a change. For example,
    // ActionKind 1 on the row with RowID 7 updates row 7, while ActionKind 0 sends the two typed
    // values alone.
    if (ActionKind == 1)
        rec.Set(QStringLiteral("RowID"), MsList.FieldByName(u"RowID").AsInteger());
    const TOpResult r = RunOperation(ActionKind == 1 ? kEditBlackJary : kNewBlackJary, rec, kWho);
    // On failure the panel stays open with the typed text, ready for another attempt.
    if (!r.Ok())
        return;
    // The panel closes before the reading so that the grid is enabled again when the row is
    // focused. ActionKind keeps its value and is still needed below.
    closePanel();
    Refresh();
    if (ActionKind == 0)
        MsList.Last();
    Grid->SyncSelection();
}

void TFCheqeBlackListJary::Cancel() { closePanel(); }

bool TFCheqeBlackListJary::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the number pad carries KeypadModifier, which is masked out so that both Enter
        // keys act alike. Enter with Ctrl, Shift or Alt is left to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (o == EdBankName) {
                EdJary->setFocus();
                return true;
            }
            if (o == EdJary) {
                B_Ok->setFocus();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

// The panel's state decides what a key means. While it is open, Esc cancels the entry and does not
// close the screen, and F2, F3 and F4 go to the base class: disabling the buttons would not stop
// these keys from starting a second action over an unfinished entry.
void TFCheqeBlackListJary::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (P_Entry->isVisible()) {
        if (mods == Qt::ControlModifier && e->key() == Qt::Key_S) {
            Confirm();
            return;
        }
        if (mods == Qt::NoModifier && e->key() == Qt::Key_Escape) {
            Cancel();
            return;
        }
        TQxForm::keyPressEvent(e);
        return;
    }
    // The function keys count without modifiers; for instance, Ctrl+F3 falls through to the base
    // class and deletes nothing.
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2: Add(); return;
        case Qt::Key_F4: Change(); return;
        case Qt::Key_F3: Delete(); return;
        case Qt::Key_Escape: CloseScreen(); return;
        default: break;
        }
    }
    TQxForm::keyPressEvent(e);
}

void RegisterCheqeBlackListJaryScreen() { RegisterScreen<TFCheqeBlackListJary>(QStringLiteral("TFCheqeBlackListJary")); }
