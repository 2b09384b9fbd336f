#pragma once
// TFDefined_Value: the user-defined value lists (descriptions of documents, bank and city
// names, party groupings, kinds of commitments, reasons for returns ...). All lists live
// in Defined_Value, told apart by Kind and Typ. The dialog shows one list, filters it as
// the user types, lets the user pick a value, and create, rename or delete values:
//
//   TFDefined_Value f(this);
//   f.Defined_Value_Type = DFT_Fo_Factor;
//   f.cxTextEdit1->setText(E_Desc->text());
//   if (f.ShowModal() == mrOk) { QString v; f.GetValue(v); E_Desc->setText(v); }

#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class QWidget;

enum TDefined_Value_Type {
    DFT_Bank, DFT_City, DFT_Hazineh, DFT_Daramad, DFT_GVajhBeSandogh, DFT_PVajhAzSandogh, DFT_Kh_Khadamat,
    DFT_Fo_Khadamat, DFT_Kh_Factor, DFT_Fo_Factor, DFT_BFo_Factor, DFT_BKh_Factor, DFT_Reminder, DFT_GVajhResid,
    DFT_PVajhResid, DFT_R_Anbar, DFT_H_Anbar, DFT_E_Anbar, DFT_BankSanad, DFT_M_Kala, DFT_K_Kala, DFT_Z_Kala,
    DFT_Article, DFT_FKH_Khadamat, DFT_FFo_Khadamat, DFT_Guys_Asnaf, DFT_FutureCommiment, DFT_ReasonOfReturn
};
constexpr int DefinedValueTypeCount = 28;

// One list: its Kind and Typ, the dialog's caption and the editor's headings.
struct TDefinedValueKind {
    int Kind, Typ;
    QString Caption, NewHeading, EditHeading;
};
const TDefinedValueKind& DefinedValueKind(TDefined_Value_Type type);

enum class TActionType { NoneAction, NewValue, EditValue };

class TFDefined_Value : public QDialog {
    Q_OBJECT
public:
    explicit TFDefined_Value(QWidget* owner = nullptr);
    ~TFDefined_Value() override;

    int ShowModal();

    TDefined_Value_Type Defined_Value_Type = DFT_Bank;
    TActionType ActionType = TActionType::NoneAction;
    int selectedNum = -1;
    QString FilterStr;
    QString Caption;   // the window's title; empty: the list's own

    db::StoredProc MsDefValue;

    QWidget* Panel1;            // the list and its buttons
    QLineEdit* cxTextEdit1;     // search
    grid::GridView* Grid1;
    QPushButton *B_Select, *B_New, *B_Edit, *B_Delete, *B_Back;
    QWidget* Panel3;            // the inline editor
    QLabel* L_Heading;
    QLineEdit* cxTextEdit2;     // the value's name
    QPushButton *B_EditorOk, *B_EditorCancel;

    // The Note of the current row, or empty text when the list is empty.
    void GetValue(QString& Value) const;

    void FormShow();
    void ApplySearch();
    void B_SelectClick();
    void B_NewClick();
    void B_EditClick();
    void B_DeleteClick();
    void B_EditorOkClick();
    void B_EditorCancelClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openList();
    void refreshList();
    void showEditor(const QString& heading);
    void hideEditor();
    bool showing_ = false;
};

inline const QString kMsgNothingChosen = QStringLiteral("هيچ داده اي انتخاب نشده است");
inline const QString kMsgValueName = QStringLiteral("نام را وارد نماييد");
inline const QString kMsgValueTaken = QStringLiteral("نام نمي توان تکراري باشد");
inline const QString& kAskDeleteValue = kMsgAskSure;
