// The order-slip sale's payment: the condition and its instalment plan (the counter sale's
// plan routine with this screen's inputs, or the agreement plan), the card terminal's
// document, the plan's grid edits, the species split with its change, the cheques handed
// back by the cheque window, and the customer's credit check.

#include "sales/counter/LiberacaoVenda.h"
#include "sales/slip/frmvenVendasComanda.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/frmvenVendasComandaCheque.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/slip/RegrasComanda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace FuncoesDiv;
using namespace Comanda;
using RegrasVenda::Num;
using vb::Currency;

namespace {

const QString kComandaDivisao = QStringLiteral("Divisão por Espécie");

}  // namespace

// ---- Condition and plan

void frmvenVendasComanda::tdbCP_Validate() {
  const int i = Janelas::BuscaItemDataCombo(cmbCP, int(vb::Val(tdbCP->text())));
  if (i == cmbCP->currentIndex()) return;
  cmbCP->setCurrentIndex(i);
  cmbCP_Click();
}

void frmvenVendasComanda::selecionaPOS(int terminal) {
  cmbPOS->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbPOS, terminal));
  cmbPOS_Click();
}

void frmvenVendasComanda::cmbCP_Click() {
  venda.xaParcelasVenda.ReDim(1, 0, 0, 3);
  tdbCP->clear();
  if (cmbCP->currentIndex() < 0) return fimDoPlano();
  const QVariant cpr = cmbCP->currentData();
  tdbCP->setText(cpr.toString());
  if (venda.lngPosConvenio != 0) return planoConvenio();
  grdParcelas->setEnabled(true);

  const auto leituras = RegrasPagamento::LeiturasPlano(cpr, tdbDoctoClien->text());
  if (!planoLido_ || planoLido_->leituras != leituras) {
    planoLido_.reset();
    QVector<QVector<QVariantList>> lidas;
    if (!abreLeituras(cnnBanco, leituras, lidas)) return fimDoPlano();
    planoLido_ = PlanoLido{leituras, lidas};
  }
  LeiturasProntas lido;
  lido.guarda(cnnBanco, planoLido_->leituras, planoLido_->linhas);
  const auto condicao = RegrasPagamento::LeCondicao(cpr);
  if (!condicao) return fimDoPlano();
  const auto n = RegrasPagamento::QuantidadeParcelas(*condicao);
  if (!n) return fimDoPlano();
  const auto pos = RegrasPagamento::TerminalDaCondicao(*condicao, tdbDoctoClien->text());
  if (!pos) return fimDoPlano();
  if (pos->doCliente) {
    cmbPOS->setCurrentIndex(-1);
    tdbDoctoCt->clear();
  }
  if (pos->terminal) selecionaPOS(*pos->terminal);

  const Currency total = tdbTotal->valorOuZero();
  MensagemStatus(QStringLiteral("Definindo parcelas..."));
  const auto prazos = RegrasPagamento::LePrazos(cpr);
  if (!prazos) return fimDoPlano();
  grdParcelas->setColunaTravada(1, prazos->vencimentoTravado);
  RegrasPagamento::PlanoCondicao(venda.xaParcelasVenda, total, condicao->permite == QLatin1String("S") ? *n : 0,
                                 *prazos, tdbDataPed->data().value_or(QDate()), venda.xaTiposParcela,
                                 RegrasComanda::OpcoesPlano(chkEntrega->isChecked()));
  fimDoPlano();
}

void frmvenVendasComanda::planoConvenio() {
  grdParcelas->setEnabled(false);
  const Currency total = tdbTotal->valorOuZero();
  db::Recordset rs;
  strSql = QStringLiteral("select b.con_fechamento, b.con_vencimento from ") + NomeTabela("clifor") +
           QStringLiteral(" a inner join ") + NomeTabela("conveniadas") +
           QStringLiteral(" b on b.con_codigo = a.con_codigo where a.cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {tdbDoctoClien->text()})) return fimDoPlano();
  int fechamento = 1, vencimento = 1;
  if (!rs.Eof()) {
    fechamento = NuloNumero(rs.value(0));
    vencimento = NuloNumero(rs.value(1));
    if (fechamento == 0) fechamento = 1;
    if (vencimento == 0) vencimento = 1;
  }
  MensagemStatus(QStringLiteral("Definindo parcelas..."));
  const auto prazos = RegrasPagamento::LePrazos(cmbCP->currentData());
  if (!prazos) return fimDoPlano();
  grdParcelas->setColunaTravada(1, prazos->vencimentoTravado);
  RegrasComanda::PlanoConvenio(venda.xaParcelasVenda, total, int(prazos->lista.size()),
                               tdbDataPed->data().value_or(QDate()), fechamento, vencimento);
  cmbPOS->setCurrentIndex(-1);
  selecionaPOS(int(vb::Val(tdbCodPos->text())));
  fimDoPlano();
}

void frmvenVendasComanda::fimDoPlano() {
  grdParcelas->ReBind();
  if (venda.xaParcelasVenda.Count(1) > 0) grdParcelas->setLinha(1);
  venda.dblValorRecebido = RegrasPagamento::ValorRecebido(venda.xaParcelasVenda);
  venda.dblValorRecebidoArred = venda.dblValorRecebido.round(2);
  MensagemStatus(QString());
  TotalizaEspecies();
}

void frmvenVendasComanda::cmbPOS_Click() {
  if (cmbPOS->currentIndex() < 0) {
    tdbDoctoCt->clear();
    return;
  }
  const auto docto = RegrasPagamento::DocumentoDoTerminal(cmbPOS->currentData().toInt());
  if (!docto) return;
  if (docto->isEmpty()) tdbDoctoCt->clear();
  else tdbDoctoCt->setText(*docto);
}

void frmvenVendasComanda::grdParcelas_BeforeColUpdate(int linha, int coluna, QVariant& valor) {
  colunaParcela_ = coluna;
  if (const auto recusa = RegrasPagamento::ConfereCelulaParcela(coluna, valor)) {
    aviso(*recusa, "64", QStringLiteral("Alteração"));
    valor = venda.xaParcelasVenda(linha, coluna);
  }
}

void frmvenVendasComanda::grdParcelas_AfterColUpdate(int linha, int coluna) {
  const bool repartiu =
      RegrasPagamento::ReparteAposEdicao(venda.xaParcelasVenda, linha, coluna, tdbTotal->valorOuZero());
  grdParcelas->ReBind();
  if (repartiu) grdParcelas->setLinha(1);
  venda.dblValorRecebido = RegrasPagamento::ValorRecebido(venda.xaParcelasVenda);
  venda.dblValorRecebidoArred = venda.dblValorRecebido.round(2);
  TotalizaGradeItens();
  TotalizaEspecies();
}

// ---- Species

void frmvenVendasComanda::TotalizaEspecies() {
  const Currency soma = RegrasPagamento::SomaEspecies(venda.xaEspeciesVenda);
  trocoDaVendaGravada_ = false;
  // The change shows once the cash handed over covers what is received at the cash desk:
  // before a condition is chosen the whole cash would read as change. A plan that receives
  // nothing at the desk (all on the card or on credit) hands all of it back.
  const bool comPlano = venda.dblValorRecebidoArred > Currency() ||
                        (venda.dblValorRecebidoArred.isZero() && venda.xaParcelasVenda.UpperBound(1) >= 1);
  if (comPlano && soma >= venda.dblValorRecebidoArred)
    tdbTroco->setDinheiro(RegrasPagamento::Troco(soma, venda.dblValorRecebidoArred));
  else
    tdbTroco->setValor(QVariant());
  grdEspecie->setRodape(1, QStringLiteral("Total: "));
  grdEspecie->setRodape(2, RegrasComanda::TextoMoeda(soma));
}

void frmvenVendasComanda::tdbValEsp_GotFocus() {
  const Currency resto = venda.dblValorRecebidoArred - RegrasPagamento::SomaEspecies(venda.xaEspeciesVenda);
  tdbValEsp->setDinheiro(resto < Currency() ? Currency() : resto);
  tdbValEsp->selectAll();
}

void frmvenVendasComanda::tdbEspecie_Validate() {
  cmbEspecie->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbEspecie, int(vb::Val(tdbEspecie->text()))));
}

void frmvenVendasComanda::tdbValEsp_KeyEnter() {
  const bool escolhida = cmbEspecie->currentIndex() >= 0;
  const Currency valor = tdbValEsp->valorOuZero();
  const QString recusa = RegrasPagamento::RecusaEspecie(venda.xaEspeciesVenda, escolhida, cmbEspecie->currentText(), valor);
  if (!recusa.isEmpty()) {
    aviso(recusa, "64", kComandaDivisao);
    foco(escolhida ? static_cast<QWidget*>(tdbValEsp) : cmbEspecie);
    return;
  }
  const QVariant codigo = cmbEspecie->currentData();
  const int l = RegrasPagamento::LancaEspecie(venda.xaEspeciesVenda, codigo, cmbEspecie->currentText(), valor);
  grdEspecie->ReBind();
  grdEspecie->setLinha(l);
  TotalizaEspecies();

  db::Recordset rs;
  strSql = QStringLiteral("select esp_cheque from ") + NomeTabela("especies") + QStringLiteral(" where esp_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {codigo})) return;
  if (!rs.Eof() && NuloTexto(rs.value(0)) == QLatin1String("S")) {
    objFormAtivo = this;
    frmvenVendasComandaCheque d;
    d.XAParcelas = &venda.xaParcelasVenda;
    // The window works on a copy: closing it without saving leaves the sale's cheques.
    xarray::XArray cheques = venda.xaChequesVenda;
    d.Cheques = &cheques;
    const QString docto = tdbDoctoClien->text();
    (docto.size() == 18 ? d.optDocto1 : d.optDocto0)->setChecked(true);
    d.tdbNumDocto->setText(docto);
    chequeAberto_ = &d;
    ui::modals().exec(d);
    chequeAberto_ = nullptr;
    objFormAtivo = this;
  }
  tdbValEsp->setDinheiro(Currency());
  tdbEspecie->clear();
  cmbEspecie->setCurrentIndex(-1);
  foco(tdbEspecie);
}

void frmvenVendasComanda::grdEspecie_DblClick() {
  const int l = grdEspecie->Linha();
  if (l < 1 || l > venda.xaEspeciesVenda.UpperBound(1)) return;
  cmbEspecie->setCurrentIndex(
      Janelas::BuscaItemDataCombo(cmbEspecie, int(vb::Val(NuloTexto(venda.xaEspeciesVenda(l, 0))))));
  tdbEspecie->setText(NuloTexto(venda.xaEspeciesVenda(l, 0)));
  tdbValEsp->setDinheiro(Num(venda.xaEspeciesVenda(l, 2)));
}

void frmvenVendasComanda::CarregaCheques() {
  frmvenVendasComandaCheque* d = chequeAberto_;
  if (!d) return;
  if (d->XAParcelas && d->XAParcelas != &venda.xaParcelasVenda) venda.xaParcelasVenda = *d->XAParcelas;
  if (d->Cheques && d->Cheques != &venda.xaChequesVenda) venda.xaChequesVenda = *d->Cheques;
  if (d->chkVenda->isChecked()) {
    venda.blnClienteDoCheque = true;
    tdbDoctoClien->setText(d->tdbNumDocto->text());
    PreencheCliente(tdbDoctoClien->text());
    venda.blnClienteDoCheque = false;
  }
}

// ---- Credit check

bool frmvenVendasComanda::ChecaLimite() {
  // The slip reads its grace days only for a check that runs; it judges the purchase under way too.
  const QString docto = tdbDoctoClien->text();
  if (Param::LeParametro(Param::AvisoDebitosVenda) == QLatin1String("N") || docto.isEmpty()) return false;
  RegrasPagamento::OpcoesLimite o;
  o.carenciaDias = int(vb::Val(Param::LeParametro(Param::CarenciaBloqueioVenda)));
  o.compraAtual = tdbTotal->valorOuZero();
  return LiberacaoVenda::ChecaLimite(docto, o);
}
