#pragma once
// The delivery desk ("Rezeza - Controle de Entregas"): the deliveries of the current company
// with their filters, marked rows and the moves of the marked deliveries (start, return,
// cancel, finish with payment), reactivation and address change from the pop-up menu, the
// products and history dialogs, the list and the run manifest. The moves go through the state
// module (EstadoEntrega, LoteEntregas); the window only collects and reports.

#include "platform/db/Recordset.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "sales/deliveries/frmvenVendasComandaEntrega.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class CaixaData;
class ZeltoBrumo;
namespace widgets { class ListGrid; }

class frmvenEntregas : public QWidget, public DestinoEntrega {
  Q_OBJECT
 public:
  explicit frmvenEntregas(QWidget* pai = nullptr);
  ~frmvenEntregas() override;

  ZeltoBrumo* ucsCliFor;
  QLineEdit* tdbPED_NUMERO;
  QLineEdit* tdbPED_COMPL;
  QComboBox* cmbENT_STATUS;
  QLineEdit* tdbENT_ROMANEIO;
  QLineEdit* tdbENTREGADOR;
  QComboBox* cmbENTREGADOR;
  CaixaData* tdbENT_DATA_INI;
  CaixaData* tdbENT_DATA_FIN;
  QLineEdit* tdbVENDEDOR;
  QComboBox* cmbVENDEDOR;
  widgets::ListGrid* gridDados;
  QPushButton *cmdTodos, *cmdNenhum, *cmdInverter, *cmdProdutos, *cmdImprimir, *cmdAtualiza, *cmdIniciar,
      *cmdRetornar, *cmdCancelar, *cmdFinalizar;
  QMenu* mnuPopUpEntregas;
  QAction *mnuVerHistorico, *mnuAlterarEndereco, *mnuReativarEntrega;

  db::Recordset adoRsEntregas;

  // What the dialogs hand back.
  bool bIniciaEntrega = false, bRetornaEntrega = false, bCancelaEntrega = false, bFinalizaEntrega = false;
  double dRomaneio = 0;
  short iEntregador = 0;
  QString sNum_Entrega, sObservacao;
  vb::Currency dPedTotalEntrega;
  RespostaEntrega wEnt;  // the address window's answer (wEnt_Ender ... wEnt_Canc)
  void RecebeEntrega(const RespostaEntrega& r) override { wEnt = r; }

  // Toolbar protocol.
  Q_INVOKABLE void Procurar();
  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Primeiro();
  Q_INVOKABLE void Anterior();
  Q_INVOKABLE void Proximo();
  Q_INVOKABLE void Ultimo();

  void cmdTodos_Click();
  void cmdNenhum_Click();
  void cmdInverter_Click();
  void cmdProdutos_Click();
  void cmdAtualiza_Click();
  void cmdIniciar_Click();
  void cmdRetornar_Click();
  void cmdCancelar_Click();
  void cmdFinalizar_Click();
  void cmdImprimir_Click();
  void mnuVerHistorico_Click();
  void mnuAlterarEndereco_Click();
  void mnuReativarEntrega_Click();
  void gridDados_MouseUp(const QPoint& pos);

  void ImprimeListagem();
  void ImprimeRomaneio(double romaneio);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The list query: the full one (loading, "Atualizar") or the search's.
  bool abreLista(bool busca);
  void mostraLista();
  void atualizaLista();
  bool temLinhas();
  entregas::ChaveEntrega chaveLinha(int linha);
  int statusLinha(int linha);
  void lote(entregas::Operacao op);
  void mensagem(const QString& texto, int estilo);
  QVariantList parametrosBusca_;
  bool buscaAtiva_ = false;
};
