#pragma once
// The read-only view of what stands behind one document line (caption "جزييات کالا"): its
// models with their colours, its expiry batches or its serials, from a temporary document
// (Tmp_Model, Tmp_Color, Tmp_Exp, Tmp_Serial), from an issued dispatch note or receipt
// (M_/C_/Exp_/S_Havaleh and M_/C_/Exp_/S_Resid), or from the opening-stock receipt
// (number -1); or the five properties of its goods item. One grid serves every source: model
// rows come as AutoID and KalaRowId, colour rows as C_ColorRowId and C_ModelRowId, and each
// colour row shows only under its own model row.
//
//   TFSeletedKala_Detail f(this);
//   f.SKD_FormKind = TFSeletedKala_Detail::SKD_PerModel_Havaleh;
//   f.EdKalaName->setText(...); f.EdAnbarName->setText(...); f.EdQty->setText(...);
//   f.ShowKalaDetail(lineRowId, headerId);       // kinds 0 to 8
//   // or f.ShowKalaDetail_BYM(kCode, lineRowId) (9 to 11), f.ShowKalaPropertise(kCode)
//   ui::CentreOnMainWindow(f); ui::ExecModal(f);

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <optional>

class TFSeletedKala_Detail : public TQxDialog {
    Q_OBJECT
public:
    enum TSKD_FormKind {
        SKD_TmpModel, SKD_TmpExp, SKD_TmpSerial,
        SKD_PerExp_Havaleh, SKD_PerModel_Havaleh, SKD_PerSerial_Havaleh,
        SKD_PerExp_Resid, SKD_PerModel_Resid, SKD_PerSerial_Resid,
        SKD_By_Model_Resid, SKD_By_Exp_Resid, SKD_By_Serial_Resid,
        // A stored draft's line (its sub-rows as the draft keeps them): the header is the
        // draft's Id, the row its D_Draft.RowID.
        SKD_DraftModel, SKD_DraftExp, SKD_DraftSerial
    };

    explicit TFSeletedKala_Detail(QWidget* owner = nullptr);

    TSKD_FormKind SKD_FormKind = SKD_TmpModel;

    QLabel* LTitle;
    QLineEdit* EdKalaName;    // "نـــــــام کالا :"
    QLineEdit* EdAnbarName;   // "نام انــــــــبار :"
    QLineEdit* EdQty;         // "تعداد :"

    QStackedWidget* PageControl;
    QWidget* TbModel;
    QWidget* TbExp;
    QWidget* TbSerial;
    QWidget* TbProperty;
    grid::GridView* G_Model;
    grid::GridView* G_Color;  // the colours of the current model row
    grid::GridView* G_Exp;
    grid::GridView* G_Serial;
    QLabel* LProp[5];
    QLineEdit* EdProp[5];
    QPushButton* BtnBack;     // "بازگشت  Esc"

    db::StoredProc MsModel, MsColor, MsExp, MsSerial, MsProperty;

    // Kinds 0 to 8: the temporary document's id (0 to 2) or the issued document's Id_Ghabz
    // (3 to 8), and the line's row id there. Other kinds load nothing.
    void ShowKalaDetail(qint64 KalaRowId, int HeaderId);
    // Kinds 9 to 11: the goods item and the opening-stock line's row id.
    void ShowKalaDetail_BYM(const QString& KalaCode, qint64 KalaRowId);
    void ShowKalaPropertise(const QString& KalaCode);

private:
    // The rows of the server's line detail function on the page (its arguments by name).
    void showRows(db::StoredProc& rows, QWidget* page, const QString& function, const TRecord& args, const QString& title);
    // The models and the colours of a source (dbo.LineDetail_Models' sources).
    void showModels(const QString& source, int headerId, qint64 rowId, const QString& goods);
    void followModelRow();
};

// A temporary document line's models, batches or serials (SKD_TmpModel, SKD_TmpExp,
// SKD_TmpSerial) when its goods has them (the check tells the user when not), or without a
// kind its goods' properties, shown modally with the line's goods name, warehouse name and
// quantity; `line` stands on the line (RowID, K_Code, K_Name1, A_Name, K_Qty1).
void ShowTmpLineDetail(QWidget* owner, const QString& who, std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind,
                       const db::DataSet& line, int tmpId);
// The same for a line of a viewer's grid, whose row id is KalaRowID (or rowField): an
// issued document's (SKD_PerModel_Havaleh …, the receipt's kinds, with its Id_Ghabz) or,
// while the viewer corrects it, its temporary copy's (the Tmp kinds with the copy's id).
void ShowStoredLineDetail(QWidget* owner, const QString& who, TFSeletedKala_Detail::TSKD_FormKind kind,
                          const db::DataSet& line, int ghabzId, QStringView rowField = u"KalaRowID");
