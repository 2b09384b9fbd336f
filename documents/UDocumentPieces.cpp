/*
 * Supplies the grid columns, buttons and rows, the temporary document operations and the
 * description box that the stock document screens share. The grid helpers depend on common field
 * names: the columns built here are the ones the click handler and the visibility switch look for.
 * The TOperation constants describe procedure calls, which RunOperation carries out with values
 * given by the caller. TDescriptionBox watches its line edit through a signal and an event filter,
 * and uses one flag to keep its own changes and deletions from starting a completion.
 */
#include "documents/UDocumentPieces.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDocumentIssue.h"
#include "core/UOperation.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"


#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

void ConnectDetailButtons(grid::GridView* view, std::function<void(int)> onButton)
{
    QObject::connect(view, &QAbstractItemView::clicked, view, [view, onButton](const QModelIndex& index) {
        if (view->CurrentField() != u"KalaDetail")
            return;
        // The cell's width is divided by below, so an empty rectangle has to be turned away first.
        const QRect r = view->visualRect(index);
        if (r.width() <= 0)
            return;
        const QPoint p = view->viewport()->mapFromGlobal(QCursor::pos());
        // Splits the cell into equal thirds. In a cell 130 wide, a pointer 100 from the left gives
        // 100 * 3 / 130 = 2, which a right-to-left view turns into 0. The clamp covers a pointer
        // that has already moved out of the cell.
        int third = std::clamp((p.x() - r.left()) * 3 / r.width(), 0, 2);
        if (view->layoutDirection() == Qt::RightToLeft)
            third = 2 - third;
        onButton(third);
    });
}

void ShowDimensionColumns(grid::GridView* view)
{
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    for (const char* f : {"K_Num", "K_Height", "K_Width", "K_Thickness"})
        view->SetColumnVisible(QLatin1String(f), dims);
}

grid::GridColumn DetailColumn(bool readOnly)
{
    // ConnectDetailButtons compares the current field with this name, so the two must change
    // together.
    return {QStringLiteral("KalaDetail"), QStringLiteral("جزئيات کالا"), 130, true, readOnly};
}

QList<grid::GridColumn> DimensionColumns(bool readOnly)
{
    // ShowDimensionColumns finds these columns by the same field names; a dimension added here
    // must be added there as well to follow the business kind.
    return {{QStringLiteral("K_Num"), QStringLiteral("تعداد"), 60, true, readOnly},
            {QStringLiteral("K_Height"), QStringLiteral("عرض"), 60, true, readOnly},
            {QStringLiteral("K_Width"), QStringLiteral("طول"), 60, true, readOnly},
            {QStringLiteral("K_Thickness"), QStringLiteral("ضخامت"), 60, true, readOnly}};
}

QPushButton* DocumentSection(QWidget* owner, const QString& text, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, owner), name);
    b->setAutoDefault(false);
    // Without focus on click, the box being edited keeps it while the section's action runs.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

void AddButtonRow(QBoxLayout* root, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        // In a dialog an auto-default button could be pressed by Enter, which these windows use to
        // move between boxes.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch();
    root->addLayout(row);
}

QHBoxLayout* DescriptionRow(QLineEdit* box, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
}

QToolButton* ValuesButton(QWidget* owner, const char* name)
{
    auto* b = ui::Named(new QToolButton(owner), name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

int BrowseStep(int key, const QWidget* focus, const QWidget* numberBox)
{
    // Home, End and the page keys keep their editing meaning in a text box. A null focus fails the
    // cast and so counts as a place where browsing is allowed.
    if (qobject_cast<const QLineEdit*>(focus) && focus != numberBox)
        return -1;
    switch (key) {
    case Qt::Key_Home: return 0;
    case Qt::Key_PageDown: return 1;
    case Qt::Key_PageUp: return 2;
    case Qt::Key_End: return 3;
    default: return -1;
    }
}

const TOperation kWriteTmpHeader{
    .procedure = "Set_TmpHeaderNote;1",
    .args = {TArg("Id", "TmpId"), OrNull("Note"), "Tarikh"},
    .success = TSuccess::NonNegative,
};

// Carries no error text of its own; DeleteTemporaryDocuments sets the caller's on a copy.
const TOperation kDelTmpHeaders{
    .procedure = "Del_TmpHeaders;1",
    .args = {"Ids"},
    .success = TSuccess::NonNegative,
};
const TOperation kDelTmpTransferPair{
    .preset = TOpPreset::Delete,
    .procedure = "Del_TmpTransferPair;1",
    .args = {"Havaleh_Id", "Resid_Id", "Row_Id"},
    .success = TSuccess::NonNegative,
};
// A failure is told in the database's own words, taken from the error, and not with a fixed
// message.
const TOperation kDelTmpLineShipments{
    .procedure = "Del_TmpLineShipments;1",
    .args = {"TmpHeader_ID", "TmpDetail_RowID", "A_Code", "K_Code"},
    .success = TSuccess::NonNegative,
    .errorMessage = [](const db::Error& e) { return e.Message(); },
};

const TOperation kSetGhabzNote{
    .procedure = "Set_GhabzNote;1",
    .args = {"Type_ghabz", "NuGhabz", "Note"},
    .success = TSuccess::NonNegative,
    .error = kMsgDbError,
};
const TOperation kSetGhabzErsalKamel{
    .procedure = "Set_GhabzErsalKamel;1",
    .args = {"Type_ghabz", "NuGhabz", "ErsalKamel"},
    .success = TSuccess::NonNegative,
    .error = kMsgDbError,
};
const TOperation kSetFzNote{
    .procedure = "Set_FzNote;1",
    .args = {"NuFz", "Note"},
    .success = TSuccess::NonNegative,
    .error = kMsgDbError,
};
// Calls the same procedure as kWriteTmpHeader with another set of arguments, so a change to the
// procedure's parameters concerns both.
const TOperation kSetTmpHeaderNote{
    .procedure = "Set_TmpHeaderNote;1",
    .args = {"Id", "Note", "Trans_Name", "Set_Trans"},
    .success = TSuccess::NonNegative,
    .error = kMsgDbError,
};

void DeleteTemporaryDocuments(const QList<qint32>& ids, const QString& who, const QString& failText)
{
    // Ids {0, 12, 15} become {12, 15}. When nothing remains the database is not called, so a
    // window that never got a document may call this freely.
    QList<qint64> kept;
    for (qint32 id : ids)
        if (id)
            kept << id;
    if (kept.isEmpty())
        return;
    // The shared constant is copied, because the error text differs from caller to caller.
    TOperation del = kDelTmpHeaders;
    del.error = failText;
    RunOperation(del, {{QStringLiteral("Ids"), db::ArrayText(kept)}}, who);
}

TRecord TmpHeaderFacts(qint32 id)
{
    return FunctionValues(FDM1->MSConnection1, QStringLiteral("Tmp_HeaderFacts"), {{QStringLiteral("Id"), id}});
}

void DeleteTemporaryDocument(qint32 id, const QString& who, const QString& failText)
{
    DeleteTemporaryDocuments({id}, who, failText);
}

// The line edit is the parent, so this object is destroyed with it and needs no owner elsewhere.
TDescriptionBox::TDescriptionBox(QLineEdit* box, QToolButton* button, std::function<TDefined_Value_Type()> type,
                                 const QString& who)
    : QObject(box), box_(box), type_(std::move(type)), who_(who)
{
    // textEdited reports the user's edits and not setText, so putting a value in does not come
    // back here as typing.
    connect(box_, &QLineEdit::textEdited, this, &TDescriptionBox::typed);
    if (button)
        connect(button, &QToolButton::clicked, this, &TDescriptionBox::OpenStoredValues);
    box_->installEventFilter(this);
}

void TDescriptionBox::put(const QString& text, bool selectTail, int typedLength)
{
    fromCode_ = true;
    box_->setText(text);
    // Selects backwards from the end, which leaves the cursor after the typed part. With 3 typed
    // characters and a found text of 10, the selection starts at 10 with length -7, and the next
    // key replaces the completed tail.
    if (selectTail)
        box_->setSelection(text.size(), typedLength - text.size());
    else
        box_->end(false);
    fromCode_ = false;
}

void TDescriptionBox::typed(const QString& text)
{
    // A change that follows Delete or Backspace uses up the flag and is left uncompleted;
    // completing it would put the removed characters straight back.
    if (fromCode_ || text.isEmpty() || !FDM2) {
        fromCode_ = false;
        return;
    }
    const TDefinedValueKind& kind = DefinedValueKind(type_());
    QString found;
    TryDatabase(who_, QString(), [&] { found = FDM2->Search(text, kind.Kind, kind.Typ, QStringLiteral("Name")); });
    // A failed search leaves found empty, and a text no longer than the typed one adds nothing, so
    // in both cases the box is untouched.
    if (found.size() > text.size())
        put(found, true, text.size());
}

void TDescriptionBox::Insert()
{
    const QString t = box_->text().trimmed();
    if (t.isEmpty() || !IsNumericText(t) || !FDM2) {
        OpenStoredValues();
        return;
    }
    const TDefinedValueKind& kind = DefinedValueKind(type_());
    QString found;
    TryDatabase(who_, QString(), [&] { found = FDM2->Search(t, kind.Kind, kind.Typ, QStringLiteral("Num")); });
    // A number no stored value has leaves what was typed.
    if (!found.isEmpty())
        put(found, false, 0);
}

void TDescriptionBox::OpenStoredValues()
{
    TFDefined_Value dlg(box_->window());
    dlg.Defined_Value_Type = type_();
    dlg.cxTextEdit1->setText(box_->text());
    // Leaving the dialog without OK changes neither the text nor the focus.
    if (dlg.ShowModal() != mrOk)
        return;
    QString v;
    dlg.GetValue(v);
    put(v, false, 0);
    box_->setFocus();
}

bool TDescriptionBox::eventFilter(QObject* o, QEvent* e)
{
    if (o != box_ || e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Insert) {
        Insert();
        // Taken here, so the line edit does not see the Insert key.
        return true;
    }
    // Set before the line edit handles the key, since its textEdited signal follows from that. An
    // empty box has nothing to remove and would send no signal to use the flag up.
    if ((k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) && !box_->text().isEmpty())
        fromCode_ = true;
    return false;
}

bool PrintStockDocument(QWidget* form, const QString& group, int number, bool fax)
{
    TIssuePrint p;
    p.group = group;
    p.fax = fax;
    // The number is captured by value, since the filling is left to PrintIssuedDocument, which
    // gets the report to be filled.
    p.fill = [number](report::Report& r) {
        SetPrintParam(r, QStringLiteral("Header"), u"NuGhabz", QString::number(number));
        r.SetVariable(QStringLiteral("Basic"), 1);
    };
    return PrintIssuedDocument(form, p);
}
