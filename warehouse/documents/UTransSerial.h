#pragma once
// TFTransSerial ("جابجایی سريال هاي يک کالا"): the serial transfer inside a warehouse, the
// transfer screen of warehouse/documents/UTransModel.h with the serial transfer's kind
// (SerialTransferKind): the warehouses below "900", the goods kept by serial, the serial
// picker TFSelectKala_S, one unit a pair, Sodore_TransSerial;1, no print.

#include "warehouse/documents/UTransModel.h"

class TFTransSerial : public TFTransVariant {
    Q_OBJECT
public:
    explicit TFTransSerial(QWidget* parent = nullptr);
};
