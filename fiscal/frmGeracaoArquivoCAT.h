#pragma once
// frmGeracaoArquivoCAT, "Geração do Arquivo Nota Fiscal Paulista": the tax authority's fiscal
// file of one printer, movement date and Z reduction, written and signed by
// ArquivoNfp::GeraArquivoNFP with each step listed. The Z reduction presets the printer and
// the reduction (ArquivoCatDestino).

#include "fiscal/ArquivoCatDestino.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

class CaixaData;

class frmGeracaoArquivoCAT : public QWidget, public ArquivoCatDestino {
  Q_OBJECT
 public:
  explicit frmGeracaoArquivoCAT(QWidget* parent = nullptr);
  ~frmGeracaoArquivoCAT() override;

  QString numEcf;
  qint16 numReducao = 0;
  void setNumEcf(const QString& ecf) override { numEcf = ecf; }
  void setNumReducao(qint64 reducao) override { numReducao = static_cast<qint16>(reducao); }

  CaixaData* txtDataGeracao;
  QLineEdit* txtReducao;
  QComboBox* cmbECF;
  QListWidget* listLog;
  QPushButton* cmdGerar;
  QPushButton* cmdSair;

  // The printer list and the presets, at every activation.
  void Ativa();
  bool ConsisteGeracao();
  void GeraArquivoNFP();

 public slots:
  void cmdGerar_Click();
  void cmdSair_Click();

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lista(const QString& linha);
  void descarrega();
  bool executando_ = false;
  bool descarregado_ = false;
};
