#pragma once
// The goods tree picker's callers' contract. The picker TFtreeListOfKala lives in reports/,
// which builds after the folders that call it (the goods-sector dialog of goods/); they ask
// for a pick here. reports/ fills the peer when it registers its screens; tests may put a
// stand-in here. Until then a pick is refused (nothing is picked).
//
//   TGoodsTreeRequest r;
//   r.ShowFormType.CanSelectedType = TShowFormType::Kala_Only;
//   r.Page = QStringLiteral("KALA_ONLY");
//   TGoodsTreeResult picked;
//   if (PickFromGoodsTree(this, r, picked)) use(picked.KalaOnly.K_code);

#include <QString>
#include <functional>

class QWidget;

struct TShowFormType {
    // What the user may pick.
    enum TCanSelectedType : quint8 { Kala_Only, Kala_Model, Kala_Exp, Kala_Serial };
    // The node of the model tree to focus when it opens (Kala_Model only).
    enum TKala_Model_FindType : quint8 { KMFT_None, KMFT_Kala, KMFT_Model, KMFT_Color };
    TCanSelectedType CanSelectedType = Kala_Only;
    TKala_Model_FindType Kala_Model_FindType = KMFT_None;
    QString A_code;       // the warehouse listed on a goods start page; empty: none given
    QString A_Name;
    QString K_code;       // the goods item of the node to focus (Kala_Model)
    QString M_code;       // the model of the node to focus (KMFT_Color)
    QString C_code;
    QString Exp_Date;
    // The model/colour kardex's level of the pick ("KALA", "MODEL", "COLOR"; empty for
    // every other caller).
    QString ModelColorPickLevel;
};

struct SKalaOnlyValue {
    QString A_code, A_Name, K_code, K_Name;
};
struct SKalaModelValue {
    QString A_code, A_Name, K_code, K_Name, M_code, M_Name, C_code, C_Name;
};
struct SKalaExpValue {
    QString A_code, A_Name, K_code, K_Name, BatchNO, Manu_Date, Exp_Date;
};
struct SKalaSerialValue {
    QString A_code, A_Name, K_code, K_Name, SerialNO, BWarDate, EWarDate;
};

struct TGoodsTreeRequest {
    TShowFormType ShowFormType;
    // The start page: "ANBAR" (the warehouse first) or the kind's goods page ("KALA_ONLY",
    // "KALA_MODEL", "KALA_EXP", "KALA_SERIAL"), matched without regard to case.
    QString Page = QStringLiteral("ANBAR");
    // A goods item picked at once in the chosen warehouse (Kala_Only from "ANBAR" only).
    QString DefKalaCode, DefKalaName;
};

// The record of the request's kind is filled on a pick.
struct TGoodsTreeResult {
    SKalaOnlyValue KalaOnly;
    SKalaModelValue KalaModel;
    SKalaExpValue KalaExp;
    SKalaSerialValue KalaSerial;
};

struct TGoodsTreePeer {
    // Shows the picker modally over `owner`; true when a pick was made.
    std::function<bool(QWidget* owner, const TGoodsTreeRequest& request, TGoodsTreeResult& result)> pick;
};
TGoodsTreePeer& GoodsTreePeer();

// The peer's pick; false while no picker is registered.
bool PickFromGoodsTree(QWidget* owner, const TGoodsTreeRequest& request, TGoodsTreeResult& result);
