/*
 * Hands the serial transfer's kind to TFTransVariant, which runs the screen.
 */
#include "warehouse/documents/UTransSerial.h"

TFTransSerial::TFTransSerial(QWidget* parent) : TFTransVariant(SerialTransferKind(), parent) {}
