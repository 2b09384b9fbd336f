/*
 * Builds the shared layout and wires its buttons and keys to virtual methods, so the derived
 * dialog decides what confirming, editing and removing do. A derived dialog hands over its pages
 * through SetPages and its grid through SetChosenGrid, while the opener fills the public line
 * fields and the request. Removal goes through the store that SubRows makes from those fields.
 */
#include "warehouse/variants/ULineRowsDialog.h"

#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TLineRowsDialog::TLineRowsDialog(QWidget* owner, const Texts& texts) : TPickerDialog(owner ? owner : ui::DialogParent())
{
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // What the line asks for and what its rows hold.
    auto* info = new QHBoxLayout;
    auto* names = new QFormLayout;
    LAnbarName = variants::NewShownBox(this, "LAnbarName");
    LKalaName = variants::NewShownBox(this, "LKalaName");
    names->addRow(texts.anbarLabel, LAnbarName);
    names->addRow(texts.kalaLabel, LKalaName);
    auto* sums = new QFormLayout;
    EdRequest = ui::Named(new ui::CurrencyEdit(this), "EdRequest");
    EdRequest->setReadOnly(true);
    EdRequest->setFocusPolicy(Qt::NoFocus);
    EdEntered = variants::NewShownBox(this, "EdEntered");
    EdEntered->setLayoutDirection(Qt::LeftToRight);
    sums->addRow(QStringLiteral("تعداد مورد درخواست :"), EdRequest);
    enteredLabel_ = new QLabel(QStringLiteral("تـــعداد وارد شده : "), this);
    sums->addRow(enteredLabel_, EdEntered);
    info->addLayout(names, 3);
    info->addLayout(sums, 2);
    root->addLayout(info);

    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    // The page as it needs; the line's rows take what is left.
    PageControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    root->addWidget(PageControl);

    root->addWidget(new QLabel(texts.chosenTitle, this));
    chosenPlace_ = new QVBoxLayout;
    root->addLayout(chosenPlace_, 1);
    G_Chosen = nullptr;
    root->addLayout(
        variants::NewChosenBar(this, variants::kEditChosenItem, variants::kDeleteChosenItem, HeaderEdit, HeaderDelete));
    BtnOk = variants::AddConfirmRow(this, root, texts.okButton);
    // Confirm is pure virtual here; the lambda calls it at click time, when the derived object is
    // complete.
    connect(BtnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    variants::WireChosenBar(HeaderEdit, HeaderDelete, [this] { EditChosen(); }, [this] { DeleteChosen(); });
}

// Both pages must be fully built first: ShowChoosePage is virtual, so a call from a derived
// constructor already runs that class's override.
void TLineRowsDialog::SetPages(QWidget* create, QWidget* choose)
{
    createPage_ = create;
    choosePage_ = choose;
    PageControl->addWidget(create);
    PageControl->addWidget(choose);
    ShowChoosePage();
}

void TLineRowsDialog::ShowCreatePage() { PageControl->setCurrentWidget(createPage_); }

void TLineRowsDialog::ShowChoosePage() { PageControl->setCurrentWidget(choosePage_); }

// Before SetPages both the page pointer and the current widget are null and would compare equal;
// the first test makes the answer false then.
bool TLineRowsDialog::OnCreatePage() const { return createPage_ && PageControl->currentWidget() == createPage_; }

// G_Chosen stays null until this runs.
void TLineRowsDialog::SetChosenGrid(grid::GridView* g)
{
    G_Chosen = g;
    chosenPlace_->addWidget(g);
    variants::WireChosenList(g, BtnOk, [this] { EditChosen(); }, [this] { DeleteChosen(); });
}

void TLineRowsDialog::SetRequest(Quantity q)
{
    // Request() returns this value, not one read back from the box.
    request_ = q;
    variants::SetBoxQuantity(EdRequest, q);
}

// Built anew on each call, so line fields set after construction still count.
variants::TSubRowStore TLineRowsDialog::SubRows() const
{
    return {{Owner, TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode}, variants::kWho, Wording};
}

bool TLineRowsDialog::RemoveCurrentRow(db::DataSet& rows, variants::TSubRowKind kind, const QString& idField,
                                       const QString& ask, const std::function<bool()>& canChange)
{
    if (!rows.Active() || rows.IsEmpty())
        return false;
    // The key is read before the question, so the row asked about is the one deleted even if the
    // current row moves meanwhile.
    const QVariant row = rows.FieldByName(idField).Value();
    // Answering no skips canChange, and with it any message it shows.
    if (!AskYesNo(ask) || !canChange())
        return false;
    return SubRows().Delete(kind, row);
}

void TLineRowsDialog::done(int r)
{
    TPickerDialog::done(r);
    SetFarsiKeyboard();
}
