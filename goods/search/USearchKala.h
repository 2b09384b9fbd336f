#pragma once
// TFSearchKala ("انتخاب کالا"): the goods choice of every document screen. The caller hands
// it an open goods query and a caller kind; the dialog shows the query on the kind's page,
// finds and narrows rows on the loaded rows, narrows the query on the server through the
// side panel (the query's GI_Condition macro, every value bound), and closes with OK on
// the chosen row, which stays the query's current row. From it goods are changed,
// deleted and created (F4, F3, F2).
//
//   TFSearchKala f(this);
//   f.Factor_Kind = quint8(F_kind::FK_FO);
//   f.DsKala = &FDM1->MsKalaExits;           // open, with &GI_Condition and &Filter after a WHERE
//   PrefillSearchKala(f, typedText);          // optional, by KindOfSearchKala
//   if (f.ShowModal() == mrOk) { ... FDM1->MsKalaExits.FieldByName(u"K_Code") ... }
//   FDM1->MsKalaExits.SetFiltered(false);
//
// The handed query uses the aliases K (KalaId), I (Inventory), S (the source warehouse's
// row of a transfer), BRI (branch stock) and returns K_Code, K_Name1, K_UserCode and the
// fields of its page (K_ProviderKind in business kind 8).

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QPointer>
#include <array>

// The caller kinds, in this order (the ordinal is Factor_Kind).
enum class F_kind : quint8 {
    FK_FO, FK_KH, FK_BFO, FK_BKH, FK_GhabzAnbar, FK_TransKala, FK_Trans_MC, FK_Ravudu, Rep_KalaList, FK_ManuFact,
    FK_Award, FK_BrFactor
};

// Messages of the dialog.
inline const QString kMsgSearchKalaEmpty = QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد");
inline const QString kMsgSearchKalaOutsideSupplier = QStringLiteral("کالایی که انتخاب کرده اید دارای تامین کننده خارجی است");

// The page of a kind (index of the page control: 0 tb_Factor, 1 tb_Ghabz, 2 tb_Trans,
// 3 tb_Trans_MC, 4 tb_Rep, 5 tb_ManuFact, 6 tb_BrFActor); -1 for FK_Award.
int SearchKalaPage(F_kind kind);
// The grid name of a page's layout ("G_Factor" …), with the "R" of the retail and
// point-of-sale editions when appName is "QXPOS" or "Ravudu" (any case).
QString SearchKalaLayoutName(int page, const QString& appName);

class TFSearchKala : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSearchKala(QWidget* owner = nullptr);
    ~TFSearchKala() override;

    quint8 Factor_Kind = 0;
    // The goods enter a warehouse on a receipt (FK_GhabzAnbar): business kind 8 refuses an
    // outside supplier's goods then, as for a purchase.
    bool ForReceipt = false;
    db::Query* DsKala = nullptr;
    QString AppName;
    QString Filter_Cel = QStringLiteral("K.K_Name1");

    int ShowModal();
    F_kind Kind() const;
    grid::GridView* ActiveView() const;

    // Widgets, by their names.
    QStackedWidget* PgcGrids;
    grid::GridView *Tv_Factor, *Tv_GhabzAnbar, *TV_TransKala, *Tv_Trans_MC, *TV_Rep, *Tv_ManuFact, *TV_BrFactor;
    QLineEdit *Edit1, *Edit2, *Ed_Filter, *ED_CodeFilter;
    QLabel* L_FilterCaption;
    QFrame* PanelFilter;
    ui::LookupBox *CxGroup, *CxItem, *cxSazande;
    std::array<ui::LookupBox*, 5> CxProp{};
    std::array<QLabel*, 5> LProp{};
    ui::CurrencyEdit* ED_Mojodi;
    QRadioButton *RbGreater, *RbEqual, *RbLess;
    ui::RadioGroup* RzRadioGroup1;   // 0 stock, 1 purchase price, 2 sale price
    QFrame* cxHeader1;
    QPushButton *HS_Edit, *HS_Del, *HS_New;   // the header strip's three sections
    QPushButton *B_Choose, *B_Cancel;

    // Published handlers.
    void dxButton2Click();                  // choose
    void SB_FilterClick();                  // F6
    void SB_DelClick();                     // F5
    void cxHeader1SectionClick(int index);  // 0 change (F4), 1 delete (F3), 2 create (F2)
    void SortByCode();                      // Ctrl+1
    void SortByName();                      // Ctrl+2
    void MenuItem1Click();                  // "ذخيره تنظيمات نمايش اطلاعات"
    void FoldPanel(bool folded);

    // The side panel's condition as it would be placed in GI_Condition (empty: none) with
    // the values it binds; for the tests and for SB_FilterClick.
    db::SqlText SideCondition(QList<std::pair<QString, QVariant>>& values) const;

    // Set by PrefillSearchKala: the typed character is kept with the caret after it, so that
    // the next key goes on the name instead of replacing it.
    bool Prefilled = false;

protected:
    // The first showing: the page's query bound, the layouts restored, rights applied.
    void FormShow() override;
    // Every showing, after the first's FormShow: the caller's page and the search box of
    // the company's way of searching.
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormActivate();
    bool previewKey(QObject* o, QKeyEvent* k);
    void applyClientFilter();
    void dropCallerFilter(QLineEdit* box);
    void reopenQuery();
    void bindPage();
    void hideByRights();
    void showProperties();
    void restoreLayout();
    void sortBy(const QString& field);
    bool stripEnabled() const;
    void focusGrid();
    void groupChanged();
    QList<grid::GridView*> views() const;

    db::Query MsGroup, MsItem, MsSazandeh;
    bool activating_ = false;
    bool busy_ = false;   // a maintenance action runs: activation leaves the cursor alone
    QPointer<db::Query> sortedQuery_;   // the handed query the dialog sorted, and its own order
    QString callerSort_;
};

// Puts a character the user typed in the calling screen's goods box into the dialog by
// the company option KindOfSearchKala: "N" (the default) into the name box, moving the
// query to the first name that begins with it; "F" into the name filter box; "G" and "C"
// nothing.
void PrefillSearchKala(TFSearchKala& f, const QString& typed);

// The dialog of the running choice (the retail correction screen types into it); null
// when none is open.
TFSearchKala* CurrentSearchKala();
