#pragma once
// What the Z reduction hands the fiscal-file window (frmGeracaoArquivoCAT) before showing
// it: the ECF to preselect (its fabrication number) and the reduction just made.

#include <QString>

class ArquivoCatDestino {
 public:
  virtual ~ArquivoCatDestino() = default;
  virtual void setNumEcf(const QString& numEcf) = 0;
  virtual void setNumReducao(qint64 numReducao) = 0;
};
