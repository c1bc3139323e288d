#include "sales/deliveries/frmvenEntregas4.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "sales/deliveries/ListasEntregas.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/deliveries/PagamentoEntrega.h"
#include "sales/posting/VendaDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

void fimAviso(const QString& texto) { ui::MsgBox(texto, ui::Exclamation, entregas::kTituloDialogos); }

QString fimDuas(vb::Currency v) { return vb::FormatNumber(QVariant::fromValue(v), 2); }

}  // namespace

frmvenEntregas4::frmvenEntregas4(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenEntregas4"));
  setWindowTitle(QStringLiteral("Rezeza - Controle de Entregas - Finalizar"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* fra = new QGroupBox(QStringLiteral(" Finalização de Entrega "), this);
  fra->setObjectName(QStringLiteral("fraDADOS_PEDIDO"));
  auto* fg = new QGridLayout(fra);
  const auto rotulo = [fra](const char* nome, const QString& texto) {
    auto* l = widgets::Nomeado(new QLabel(texto, fra), nome);
    return l;
  };
  lblPED_NUMERO2 = rotulo("lblPED_NUMERO2", QStringLiteral("000000"));
  lblPED_COMPL2 = rotulo("lblPED_COMPL2", QString());
  lblENTREGADOR2 = rotulo("lblENTREGADOR2", QStringLiteral("[ NOME ENTREGADOR ]"));
  lblENT_ROMANEIO2 = rotulo("lblENT_ROMANEIO2", QStringLiteral("[ N° ROMANEIO ]"));
  fg->addWidget(new QLabel(QStringLiteral("Pedido : "), fra), 0, 0);
  fg->addWidget(lblPED_NUMERO2, 0, 1);
  fg->addWidget(new QLabel(QStringLiteral("Compl. : "), fra), 0, 2);
  fg->addWidget(lblPED_COMPL2, 0, 3);
  fg->addWidget(new QLabel(QStringLiteral("Entregador : "), fra), 1, 0);
  fg->addWidget(lblENTREGADOR2, 1, 1);
  fg->addWidget(new QLabel(QStringLiteral("Romaneio : "), fra), 1, 2);
  fg->addWidget(lblENT_ROMANEIO2, 1, 3);
  v->addWidget(fra);

  grdPARCELAS = new widgets::ArrayGrid(this);
  grdPARCELAS->setObjectName(QStringLiteral("grdPARCELAS"));
  v->addWidget(grdPARCELAS);

  auto* esp = new QHBoxLayout;
  v->addLayout(esp);
  tdbESPECIE = new QLineEdit(this);
  tdbESPECIE->setObjectName(QStringLiteral("tdbESPECIE"));
  tdbESPECIE->setMaximumWidth(60);
  cmbESPECIE = new QComboBox(this);
  cmbESPECIE->setObjectName(QStringLiteral("cmbESPECIE"));
  cmbESPECIE->setToolTip(QStringLiteral("* espécie"));
  tdbVALESP = new CaixaNumero(this);
  tdbVALESP->setObjectName(QStringLiteral("tdbVALESP"));
  esp->addWidget(new QLabel(QStringLiteral("Espécie :"), this));
  esp->addWidget(tdbESPECIE);
  esp->addWidget(cmbESPECIE, 1);
  esp->addWidget(new QLabel(QStringLiteral("Valor :"), this));
  esp->addWidget(tdbVALESP);

  grdESPECIE = new widgets::ArrayGrid(this);
  grdESPECIE->setObjectName(QStringLiteral("grdESPECIE"));
  grdESPECIE->setPermiteExcluir(true);
  v->addWidget(grdESPECIE);

  auto* tot = new QHBoxLayout;
  v->addLayout(tot);
  lblTOTAL2 = new QLabel(QStringLiteral("0,00"), this);
  lblTOTAL2->setObjectName(QStringLiteral("lblTOTAL2"));
  lblTROCO2 = new QLabel(QStringLiteral("0,00"), this);
  lblTROCO2->setObjectName(QStringLiteral("lblTROCO2"));
  cmdConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
  cmdCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdConfirmar->setAutoDefault(false);
  cmdCancelar->setAutoDefault(false);
  tot->addWidget(new QLabel(QStringLiteral("Total : "), this));
  tot->addWidget(lblTOTAL2);
  tot->addWidget(new QLabel(QStringLiteral("Troco : "), this));
  tot->addWidget(lblTROCO2);
  tot->addStretch();
  tot->addWidget(cmdConfirmar);
  tot->addWidget(cmdCancelar);

  xaParcelas.ReDim(1, 0, 0, 4);
  xaEspecies.ReDim(1, 0, 0, 2);
  xaCondicoes.ReDim(1, 0, 0, 2);

  connect(cmbESPECIE, QOverload<int>::of(&QComboBox::activated), this, &frmvenEntregas4::cmbESPECIE_Click);
  connect(tdbESPECIE, &QLineEdit::editingFinished, this, &frmvenEntregas4::tdbESPECIE_LostFocus);
  connect(grdESPECIE, &QAbstractItemView::doubleClicked, this, &frmvenEntregas4::grdESPECIE_DblClick);
  connect(grdESPECIE, &widgets::ArrayGrid::linhaExcluida, this, [this](int) { CalculaTroco(); });
  connect(grdPARCELAS, &widgets::ArrayGrid::celulaAtualizada, this, [this](int, int) { mostraTotal(); });
  connect(cmdConfirmar, &QPushButton::clicked, this, &frmvenEntregas4::cmdConfirmar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmvenEntregas4::cmdCancelar_Click);
  grdPARCELAS->setAntesDeAtualizar([this](int linha, int coluna, QVariant& valor) {
    if (coluna != 3) return false;
    const QString msg = MudaCondicao(xaParcelas(linha, 4).toString(), xaParcelas(linha, 3).toString(),
                                     valor.toString(), vb::CCur(xaParcelas(linha, 2)), dValorReceber);
    if (!msg.isEmpty()) {
      fimAviso(msg);
      QMetaObject::invokeMethod(this, [this] { mostraTotal(); }, Qt::QueuedConnection);
      return false;
    }
    return true;
  });
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  resize(620, 520);
}

QString frmvenEntregas4::MudaCondicao(const QString& L, const QString& P, const QString& N, vb::Currency valor,
                                      vb::Currency& receber) {
  using vendas::kParcelaCaixa;
  using vendas::kParcelaCredito;
  using vendas::kParcelaEntrega;
  if (L != kParcelaCredito && L != kParcelaEntrega)
    return QStringLiteral("Não é possível alterar a condição para esta parcela.");
  const bool permitido = N == kParcelaCredito || N == kParcelaCaixa || (L == kParcelaEntrega && N == kParcelaEntrega);
  if (!permitido) return QStringLiteral("Não é possível realizar esta operação.");
  if (N == kParcelaCaixa && P != kParcelaCaixa) receber += valor;
  else if (N != kParcelaCaixa && P == kParcelaCaixa) receber -= valor;
  return {};
}

void frmvenEntregas4::SetPedido(short empresa, short estab, double pedido, const QString& compl_) {
  iEmpCodigo = empresa;
  iEstCodigo = estab;
  dPedNumero = pedido;
  sPedCompl = compl_;
  const QVariantList chave{int(empresa), int(estab), qint64(pedido), compl_};
  db::Recordset ent;
  if (!abretabela(ent,
                  QStringLiteral("select a.ent_romaneio, b.col_nome from") + NomeTabela(QStringLiteral("entregas")) +
                      QStringLiteral("a left join") + NomeTabela(QStringLiteral("colaboradores")) +
                      QStringLiteral("b on b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo where "
                                     "a.emp_codigo = ? and a.est_codigo = ? and a.ped_numero = ? and a.ped_compl = ?"),
                  cnnBanco, 1, chave))
    return;
  lblPED_NUMERO2->setText(vb::Format(pedido, QStringLiteral("000000")));
  lblPED_COMPL2->setText(vb::Format(compl_, QStringLiteral("000000")));
  if (!ent.Eof()) {
    lblENTREGADOR2->setText(NuloTexto(ent.value(QStringLiteral("col_nome"))));
    const QVariant rom = ent.value(QStringLiteral("ent_romaneio"));
    lblENT_ROMANEIO2->setText(rom.isNull() ? QString() : vb::Format(rom, QStringLiteral("000000")));
  }

  // Loading: instalments, species, conditions.
  dValorReceber = vb::Currency();
  xaParcelas.Clear();
  xaEspecies.Clear();
  xaCondicoes.Clear();
  MensagemStatus(QStringLiteral("Preenchendo parcelas..."));
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select parc_numero, parc_vencto, parc_valor, parc_condicao from") +
                      NomeTabela(QStringLiteral("pedidos_parcelas")) +
                      QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? "
                                     "order by parc_numero"),
                  cnnBanco, 1, chave))
    return;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int r = xaParcelas.AppendRow();
    const QString cond = vb::Format(rs.value(QStringLiteral("parc_condicao")), QStringLiteral("000000000"));
    xaParcelas(r, 0) = vb::Format(rs.value(QStringLiteral("parc_numero")), QStringLiteral("000000"));
    xaParcelas(r, 1) = rs.value(QStringLiteral("parc_vencto")).toDate();
    xaParcelas(r, 2) = QVariant::fromValue(vb::CCur(rs.value(QStringLiteral("parc_valor"))));
    xaParcelas(r, 3) = cond;
    xaParcelas(r, 4) = cond;
  }
  MensagemStatus(QStringLiteral("Preenchendo espécies..."));
  if (abretabela(rs, RegrasPagamento::SqlEspecies(RegrasPagamento::OrdemEspecies::Descricao), cnnBanco, 1)) {
    cmbESPECIE->clear();
    for (; !rs.Eof(); rs.MoveNext())
      cmbESPECIE->addItem(NuloTexto(rs.value(QStringLiteral("esp_descricao"))), rs.value(QStringLiteral("esp_codigo")));
    cmbESPECIE->setCurrentIndex(-1);
  }
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
  QList<std::pair<QString, QString>> valores;
  for (int pos = 14; pos <= 17; ++pos) {
    const QString t = LeParametro(6, QString::number(pos), false, QString()).trimmed();
    if (t.isEmpty()) continue;
    const int pv = t.indexOf(';');
    const int r = xaCondicoes.AppendRow();
    xaCondicoes(r, 0) = pv < 0 ? t : t.left(pv);
    xaCondicoes(r, 1) = pv < 0 ? QString() : t.mid(pv + 1, 1);
    xaCondicoes(r, 2) = ZerosEsquerda(pos - 13, 9);
    valores.push_back({xaCondicoes(r, 2).toString(), xaCondicoes(r, 0).toString()});
  }
  widgets::ColunaArray condicao{QStringLiteral("Condição"), 160};
  condicao.valores = valores;
  widgets::ColunaArray valor{QStringLiteral("Valor"), 90, true};
  valor.formato = QStringLiteral("#,##0.00");
  grdPARCELAS->Vincula(&xaParcelas, {{QStringLiteral("Parcela"), 70, true},
                                     {QStringLiteral("Vencimento"), 90, true},
                                     valor,
                                     condicao,
                                     {QString(), 0, true, true}});
  widgets::ColunaArray valEsp{QStringLiteral("Valor"), 90, true};
  valEsp.formato = QStringLiteral("#,##0.00");
  grdESPECIE->Vincula(&xaEspecies,
                      {{QStringLiteral("Código Espécie"), 90, true}, {QStringLiteral("Espécie"), 200, true}, valEsp});
  TotalizaEspecies();
  mostraTotal();
}

vb::Currency frmvenEntregas4::TotalizaEspecies() {
  const vb::Currency total = RegrasPagamento::SomaEspecies(xaEspecies);
  grdESPECIE->setRodape(1, QStringLiteral("Total: "));
  grdESPECIE->setRodape(2, fimDuas(total));
  return total;
}

void frmvenEntregas4::CalculaTroco() {
  const vb::Currency total = TotalizaEspecies();
  lblTROCO2->setText(fimDuas(total > dValorReceber ? total - dValorReceber : vb::Currency()));
}

void frmvenEntregas4::mostraTotal() { lblTOTAL2->setText(fimDuas(dValorReceber)); }

void frmvenEntregas4::limpaEspecie() {
  tdbVALESP->setValor(0);
  tdbESPECIE->clear();
  cmbESPECIE->setCurrentIndex(-1);
  tdbESPECIE->setFocus();
}

void frmvenEntregas4::guardaEdicao() {
  // An open editor of the grid writes its cell when the focus leaves it for the grid.
  QWidget* foco = QApplication::focusWidget();
  if (foco && foco != grdPARCELAS && grdPARCELAS->isAncestorOf(foco)) grdPARCELAS->setFocus();
  grdPARCELAS->ReBind();
  mostraTotal();
}

void frmvenEntregas4::cmbESPECIE_Click() {
  if (cmbESPECIE->currentIndex() >= 0) tdbESPECIE->setText(cmbESPECIE->currentData().toString());
}

void frmvenEntregas4::tdbESPECIE_LostFocus() {
  cmbESPECIE->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbESPECIE, int(vb::Val(tdbESPECIE->text()))));
}

void frmvenEntregas4::tdbVALESP_GotFocus() {
  if (cmbESPECIE->currentIndex() < 0) return;
  const vb::Currency resta = dValorReceber - TotalizaEspecies();
  tdbVALESP->setDinheiro(resta.sign() > 0 ? resta : vb::Currency());
  tdbVALESP->selectAll();
}

void frmvenEntregas4::tdbVALESP_Enter() {
  const vb::Currency valor = tdbVALESP->valorOuZero();
  if (!(valor.sign() > 0) && cmbESPECIE->currentIndex() < 0) return;
  const bool escolhida = cmbESPECIE->currentIndex() >= 0;
  const QString descricao = cmbESPECIE->currentText();
  const QString recusa = RegrasPagamento::RecusaEspecie(xaEspecies, escolhida, descricao, valor,
                                                        QStringLiteral("O valor deve ser maior do que zero!"));
  if (!recusa.isEmpty()) {
    fimAviso(recusa);
    if (!escolhida) cmbESPECIE->setFocus();
    else if (!(valor.sign() > 0)) tdbVALESP->setFocus();
    else limpaEspecie();  // the species is in the split already
    return;
  }
  const int r = RegrasPagamento::LancaEspecie(xaEspecies, cmbESPECIE->currentData().toInt(), descricao, valor);
  grdESPECIE->ReBind();
  grdESPECIE->setLinha(r);
  CalculaTroco();
  limpaEspecie();
}

void frmvenEntregas4::grdESPECIE_DblClick() {
  const int r = grdESPECIE->Linha();
  if (r < xaEspecies.LowerBound(1) || r > xaEspecies.UpperBound(1)) return;
  cmbESPECIE->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbESPECIE, xaEspecies(r, 0).toInt()));
  tdbVALESP->setDinheiro(vb::CCur(xaEspecies(r, 2)));
}

void frmvenEntregas4::cmdConfirmar_Click() {
  guardaEdicao();
  for (int r = xaParcelas.LowerBound(1); r <= xaParcelas.UpperBound(1); ++r)
    if (xaParcelas(r, 3).toString() == vendas::kParcelaEntrega) {
      fimAviso(QStringLiteral("Ainda existem itens para [CONTRA-ENTREGA]. Não é possível continuar."));
      grdPARCELAS->setFocus();
      return;
    }
  const vb::Currency total = TotalizaEspecies();
  if (total < dValorReceber) {
    fimAviso(QStringLiteral("Valor informado é menor do que o valor esperado. Não é possível continuar."));
    tdbESPECIE->setFocus();
    return;
  }
  if (dValorReceber.sign() > 0) {
    MensagemStatus(QStringLiteral("Consistindo abertura de caixa..."));
    const auto msg = entregas::ConfereCaixa(cnnBanco, intEmpresa, strUsuario, ui::clock().today());
    if (!msg) return;
    if (!msg->isEmpty()) {
      fimAviso(*msg);
      tdbESPECIE->setFocus();
      return;
    }
  }
  entregas::BaixaEntrega b;
  b.chave = {iEmpCodigo, iEstCodigo, qint64(dPedNumero), sPedCompl};
  b.login = strUsuario;
  b.valorReceber = dValorReceber;
  for (int r = xaParcelas.LowerBound(1); r <= xaParcelas.UpperBound(1); ++r)
    b.parcelas.push_back({int(vb::Val(xaParcelas(r, 0).toString())), xaParcelas(r, 1).toDate(),
                          vb::CCur(xaParcelas(r, 2)), xaParcelas(r, 3).toString(), xaParcelas(r, 4).toString()});
  b.especies = RegrasPagamento::EspeciesDoDocumento(xaEspecies);
  try {
    // The finish's transaction begins here: nothing was locked while the window was filled.
    if (aoConfirmar && !aoConfirmar()) {
      fimAviso(QStringLiteral("Esta entrega foi movida por outra estação e não será finalizada."));
      bFinalizaEntrega = false;
      reject();
      return;
    }
    quitadas.clear();
    if (!entregas::GravaPagamentoEntrega(cnnBanco, b, &quitadas)) return;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    erroNumero = vb::Err().Number;
    erroPostagem = vb::Err().Description;
    bFinalizaEntrega = false;
    reject();
    return;
  }
  bFinalizaEntrega = true;
  accept();
}

void frmvenEntregas4::cmdCancelar_Click() {
  guardaEdicao();
  bFinalizaEntrega = false;
  reject();
}

bool frmvenEntregas4::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == tdbVALESP) tdbVALESP_GotFocus();
  if (e->type() == QEvent::FocusOut && o == grdPARCELAS) guardaEdicao();
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == tdbVALESP) {
        tdbVALESP_Enter();
        return true;
      }
      if (o == grdPARCELAS || grdPARCELAS->isAncestorOf(qobject_cast<QWidget*>(o))) return false;
      return widgets::EnterAvanca(this, e);
    }
  }
  return QDialog::eventFilter(o, e);
}
