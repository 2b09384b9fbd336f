#pragma once
// The goods editor TFKala_NE ("ايجاد و اصلاح کالا") and the two calls that create and change
// goods through it.
//
// The management screen and the goods search dialog call:
//
//   // A single new goods item (continuous false): the editor is shown until New_Kala;1
//   // succeeds or the user cancels; after a failed save it comes back with every value and
//   // with the group and section of its code. In continuous creation (true) the editor
//   // saves each item itself and stays open until it is cancelled. group and section, when
//   // given, are preset. openingStock, when given, is what Yes to the opening-stock offer
//   // starts for the new code (the offer is made only while the opening-stock screens are
//   // registered, the model question was "خير", the year is the company's first, the
//   // opening voucher is not final and the supplier is domestic). Returns the codes created
//   // (the caller clears its name search, re-reads its list, and places it on the last).
//   const QStringList made = NewGoods(this, false, {}, {}, [this](const QString& k) { OpeningStock(k); });
//
//   // A change of the goods item: the editor is loaded from its row with the locks of a
//   // change, shown, and on OK Edit_Kala;1, the picture and "اصلاح شما انجام شد". True when
//   // the change was saved (the caller re-reads its list).
//   if (EditGoods(this, code)) ...
//
// Both check the rights of the caller's screen beforehand; these calls test none of the
// goods entry's bits. The editor writes nothing in the two single ways: the calls save.
// From the editor the user creates groups, sections, producers, units and property values,
// and creates, changes and deletes warehouses, through the dialogs and procedures of their
// own screens.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "goods/UGoods.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

enum TKalaFormKind { Fkala_None, Fkala_New, FKala_Edit };

// The typed opening of the registry ("TFKala_NE").
struct TKalaOpen {
    TKalaFormKind FormKind = Fkala_New;
    bool CreateKalaContinuous = false;
};

class TFKala_NE : public TEditDialog {
    Q_OBJECT
    // What a screen that makes the editor through the registry by its name gives and takes
    // (the goods choice's maintenance, goods/search/USearchKalaGoods.h): the kind
    // "FKala_Edit" or "Fkala_New"; the barcode before the change; the goods row in (its
    // K_Code loads the stored goods item with the locks of a change) and, after OK, the
    // record to save (Edit_Kala;1's or New_Kala;1's fields by name, the picture as K_Pic
    // and ImgType); the locks given are the editor's own, read when the row is loaded.
    Q_PROPERTY(QString FormKind READ formKindName WRITE setFormKindName)
    Q_PROPERTY(QString OldBarCode MEMBER OldBarCode)
    Q_PROPERTY(QVariantMap KalaRecord READ kalaRecord WRITE setKalaRecord)
    Q_PROPERTY(QVariantMap KalaLocks READ kalaLocks WRITE setKalaLocks)
public:
    explicit TFKala_NE(QWidget* owner = nullptr, const TKalaOpen& open = {});

    TKalaFormKind FormKind = Fkala_New;
    bool CreateKalaContinuous = false;
    QString OldBarCode;
    quint8 NumOfKeyUp = 0;
    // The codes the editor saved itself (continuous creation).
    QStringList SavedCodes;

    // Group and section, code, producer, name, units.
    ui::LookupBox* LookupGroup;
    ui::LookupBox* LookupItem;
    QPushButton* B_NewGroup;
    QPushButton* B_NewItem;
    QLineEdit* cxKalaCode;
    ui::LookupBox* LookupSazandeh;
    QPushButton* B_NewSazandeh;
    QLineEdit* cxKalaName;
    QPushButton* B_SuggestName;
    ui::LookupBox* LookupUnit1;
    QPushButton* B_NewUnit;
    QWidget* P_Unit2;
    ui::LookupBox* LookupUnit2;
    QDoubleSpinBox* cxCurrencyEdit1;   // the count in a box
    // Properties.
    QWidget* P_Props;
    QLabel* L_Prop[5];
    ui::LookupBox* CoProp[5];
    QPushButton* B_Prop[5];
    QWidget* P_Thickness;
    QDoubleSpinBox* CxThickness;
    QCheckBox* CxHasDimension;
    // Codes, web, warehouses, print name, picture.
    ui::LatinEdit* CxKalaCodeUser;
    QPushButton* dxButton3;            // the barcode maker
    QCheckBox* Ch_WebView;
    QTableWidget* Grid2;
    QPushButton* B_AnbarNew;
    QPushButton* B_AnbarEdit;
    QPushButton* B_AnbarDel;
    QLineEdit* cxKalaDesc;
    QPushButton* B_Desc;
    QLabel* Image;
    QPushButton* B_PicClear;
    QPushButton* B_PicChoose;
    // The six pages.
    QTabWidget* cxPageControl1;
    QWidget *Tab1, *Tab2, *Tab3, *Tab4, *Tab5, *Tab6;
    ui::CurrencyEdit *K_PriceKh, *K_PriceFo, *K_PriceRavudu, *K_PriceFo2, *K_PriceFo3, *K_PriceFo4, *K_PriceFo5;
    QFrame* P_Tax;
    QCheckBox* Ch_KalaHasTax;
    QDoubleSpinBox* Ed_TaxRate;
    QDoubleSpinBox* Ed_DutyRate;
    ui::RadioGroup *PointFlagGroup, *CtrlMojodiGroup, *ExpGroup, *ModelGroup, *SerialGroup, *KalaIsActiveGroup;
    ui::RadioGroup* Rz_PKind;          // 0 own supply, 1 an outside supplier
    QWidget* P_Kind;
    ui::RadioGroup* R_Kind;            // "کالا", "محصول", "مواد مصرفی", "خدماتی"
    QWidget* P_Supplier;
    ui::LookupBox* LookUp_BExh;        // keyed by ExhCode
    QCheckBox* RzCheckBox1;            // an agreement
    ui::LookupBox* extlBoothAgree;     // keyed by BoAg_Id
    QComboBox* Cx_BoothKalaValueKind;  // "P", "F"
    ui::CurrencyEdit* Cx_BoothKalaPrice;
    QLabel* L_BoothName;
    ui::LatinEdit* CxKalaName2;
    ui::LatinEdit* cxBarCode;
    ui::LatinEdit* CxKalaCodeFani;
    QPushButton* B_CodeFani;
    QDoubleSpinBox* Cx_KWeight;
    bool WeightTyped = false;   // the weight was typed since it was last confirmed
    QPlainTextEdit* Cx_Note;
    QDoubleSpinBox* CxKalaPorsant;     // hidden
    QSpinBox* Cx_SalePeriod;
    QLineEdit* Cx_TaxCode;
    QLineEdit* Cx_TaxName;
    QPushButton* B_TaxCode;
    ui::RadioGroup* Rz_KalaClass;      // hidden: "کـالا" P, "خـدمـات" S

    db::Query MsGroup, MsItem, MsUnit1, MsSazandeh, MsAnbar;
    db::StoredProc MsUnit2, MsExh, MsAgree;   // the second units, the exhibitors with agreements, one's agreements

    // Opens the group list by the branch role (all groups for a change), then the sections,
    // both unit tables and the producers.
    Q_INVOKABLE void FormInit();
    // The entry checks in their order; the first failure shows its message, focuses its box
    // and refuses.
    bool CheckKalaEntry();
    bool Validate() override;

    // The goods code of the chosen section (Last_Kala_Code); a full section clears the entry.
    void MakeKalaCode();
    void SuggestName();       // "پيشنهاد نام کالا"
    void SuggestPrintName();  // "تغيير شرح کالا"
    void MakeBarcode();       // "توليد بارکد"
    void MakeTechnicalCode();
    void ChooseTaxCode();     // page 6, "+"
    // Takes a tax identifier row (ID, Taxable, Tax, Desc).
    void TakeTaxRow(const QString& id, bool taxable, double tax, const QString& desc);
    bool LoadPictureFile(const QString& fileName);
    void ClearPicture();
    const TPicture& Picture() const { return picture_; }

    QString formKindName() const { return FormKind == FKala_Edit ? QStringLiteral("FKala_Edit") : QStringLiteral("Fkala_New"); }
    void setFormKindName(const QString& kind) { FormKind = kind.compare(u"FKala_Edit", Qt::CaseInsensitive) == 0 ? FKala_Edit : Fkala_New; }
    QVariantMap kalaRecord() const;
    void setKalaRecord(const QVariantMap& row);
    QVariantMap kalaLocks() const { return locksGiven_; }
    void setKalaLocks(const QVariantMap& locks) { locksGiven_ = locks; }
    bool SetPicture(const QByteArray& bytes, const QString& kind);

    // Related records created on the spot.
    void NewGroup();
    void NewSection();
    void NewProducer();
    void NewUnit();
    void ChooseProperty(int n);  // 1..5
    void NewWarehouse();
    void EditWarehouse();
    void DeleteWarehouse();
    // The warehouse list again with the session's visibility list, every row checked.
    void ReloadWarehouses(bool checkAll);
    QStringList CheckedWarehouses() const;
    void SetWarehouseChecked(const QString& code, bool on);

    // Loads the goods row for a change and applies the locks of a change.
    bool LoadGoods(const QString& code);
    // The values as New_Kala;1 and Edit_Kala;1 take them.
    TRecord NewKalaRecord() const;
    TRecord EditKalaRecord() const;
    // Continuous creation's save; on success the entry is made ready for the next item.
    bool SaveNewKala();
    // The supplier share of a consignment goods item (BoKala): the supplier's ExhRID, the
    // agreement, kind and share; false when no supplier with an agreement is chosen.
    bool AgreementLink(int& exhId, int& agreement, QString& shareKind, QString& share);
    // Supply source, supplier and agreement choices.
    void SupplySourceChanged();
    void SupplierChanged();
    void AgreementTicked();
    void AgreementChosen();
    void ShareKindChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // What the boxes held when the editor was first shown: Esc asks only after a change.
    QStringList shownState_;
    bool stateTaken_ = false;
    QVariantMap locksGiven_;
    void buildPages();
    void layoutProperties();
    void clearForFullSection();
    void setCodeMask(const QString& prefix);   // the code's fixed group-and-section prefix, or none
    void prepareNext();
    bool refuse(QWidget* page, QWidget* box, const QString& text);
    bool mayDefine(bool entryRight) const;
    void reloadSections();
    void showPicture();
    void onTaxTicked();
    void onModelChanged();
    void onPointFlagChanged();
    QString groupName() const;
    QString sectionName() const;
    TPicture picture_;
    int printNameStep_ = 0;
};

// The width of the editor by the program's standard form width: the width itself up to 800,
// else 100 less.
int KalaEditorWidth();

// The opening-stock offer's conditions after a creation (besides the registration of the
// opening-stock screens).
bool OpeningStockOffered(bool modelsChosen, bool domesticSupplier);

QStringList NewGoods(QWidget* owner, bool continuous, const QString& group = {}, const QString& section = {},
                     const std::function<void(const QString&)>& openingStock = {});
bool EditGoods(QWidget* owner, const QString& kCode);

// Replaces the goods item's agreement link (BoKala) in one transaction; its messages.
bool LinkGoodsToAgreement(const QString& kCode, int exhId, int agreement, const QString& shareKind, const QString& share,
                          bool replace);

// Registers the editor under "TFKala_NE" with its three openings ("GoodsNew", "GoodsNewContinuous",
// "GoodsEdit").
// A first unit made from the shared dialog's unit page (New_Unit with the editor's texts
// for its keys), as the goods editor and the component goods dialog make one; the company
// data module's unit list is read again. The caller tests the right. True when made.
bool CreateUnitFromDialog(QWidget* owner, const QString& who);

void RegisterGoodsEditor();
