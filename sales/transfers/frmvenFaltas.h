#pragma once
// The shortage register ("Lançamento de Faltas"): products a customer asked for and the shop
// did not have, one faltas row each (customer, seller, product, quantity, request date with
// the time of saving, expected date, remark). The rows of the company and establishment are
// kept in adoRSFaltas (mode 0), replaced by a search; a row bought outside the programs
// (fal_status "S", with its purchase order) may be deleted but not changed.

#include "platform/db/Recordset.h"

#include <QWidget>

class CaixaData;
class CaixaNumero;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class ZeltoBrumo;

class frmvenFaltas : public QWidget {
  Q_OBJECT
 public:
  explicit frmvenFaltas(QWidget* parent = nullptr);
  ~frmvenFaltas() override;

  ZeltoBrumo* ucsCliFor;
  QLineEdit* tdbColab;
  QComboBox* cmbColab;
  QLineEdit* tdbCodigo;
  QLineEdit* tdbDescricao;
  QToolButton* cmdBuscaProd;
  CaixaNumero* tdbQtde;
  CaixaData* tdbData;
  CaixaData* tdbDataPre;
  QLineEdit* tdbObs;
  QGroupBox* fraStatus;
  QLineEdit* tdbNumero;
  QLineEdit* tdbCompl;

  db::Recordset adoRSFaltas;

 public slots:
  void Limpar();
  void Incluir();
  void Atualiza();
  void Excluir();
  void Procurar();
  void Display();
  void Consultar();
  void Primeiro();
  void Anterior();
  void Proximo();
  void Ultimo();
  void Imprimir();
  bool leprodutos();

 public:
  bool ConsisteCampos();
  // Writes the boxes into the current row of adoRSFaltas (its caller saves it).
  void Setrecord();
  void cmbColab_Click();
  void tdbColab_Validate();
  // Leaving the description box; false keeps the focus there.
  bool tdbDescricao_Validate();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool abreTodas();
  void recontagem();
  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void foco(QWidget* w);
  QDateTime dataHoraGravacao() const;
};
