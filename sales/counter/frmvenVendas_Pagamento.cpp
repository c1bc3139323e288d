// The counter-sale window's payment page: the payment condition and its instalment plan, the
// amount received at the counter, the split by species with its change, the card terminal
// and document, and the cheques.

#include "sales/counter/frmvenVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/posting/RegrasPagamento.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;
namespace Pg = RegrasPagamento;

namespace {

void pagtoMensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

}  // namespace

// ---- Condition

void frmvenVendas::lstCondicoes_Click() {
  QListWidgetItem* item = lstCondicoes->currentItem();
  if (!item) return;
  const QVariant cpr = item->data(Qt::UserRole);
  tdbCP->setText(cpr.toString());
  // The condition and the number of its terms, read together.
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, Pg::LeiturasCondicao(intEmpresa, cpr), lidas)) return;
  QString operacao;
  Currency valor;
  if (!lidas[0].isEmpty()) {
    operacao = NuloTexto(lidas[0].first().value(0));
    valor = Num(lidas[0].first().value(1));
  }
  lblAlteracao->setText(Pg::RotuloAlteracao(operacao, valor));
  tdbAjuste->setProperty("Tag", QVariant::fromValue(Pg::PercentualAssinado(operacao, valor)));
  RegrasVenda::Mudou(*this, QStringLiteral("tdbSubtotal"));
  lblParcelas->setText(Pg::RotuloParcelas(lidas[1].isEmpty() ? 0 : NuloNumero(lidas[1].first().value(0))));
}

// ---- Plan

void frmvenVendas::escolhePOS(const QVariant& terminal) {
  cmbPOS->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbPOS, terminal.toInt()));
  cmbPOS_Click();
}

void frmvenVendas::cmdCalcPar_Click() {
  // A new sale without its number takes the next one, as F5 in the number gives.
  if (vb::Val(tdbNumPed->valor()) == 0) PropoeNumeroPedido();
  if (!ConsisteCabecalho()) return;
  // The condition the plan is built for: the list's entry (tdbCP follows it), else the code typed.
  const QVariant cpr = lstCondicoes->currentItem() ? lstCondicoes->currentItem()->data(Qt::UserRole)
                                                   : QVariant(int(vb::Val(tdbCP->text())));
  const auto condicao = Pg::LeCondicao(cpr);
  if (!condicao) return;
  const auto n = Pg::QuantidadeParcelas(*condicao);
  if (!n) return;
  const auto pos = Pg::TerminalDaCondicao(*condicao, ucsCliFor->Docto());
  if (!pos) return;
  if (pos->doCliente) cmbPOS->setCurrentIndex(-1);
  if (pos->terminal) escolhePOS(*pos->terminal);
  MensagemStatus(QStringLiteral("Definindo valor total..."));
  const Currency total = tdbTotal->valorOuZero();
  MensagemStatus(QStringLiteral("Definindo parcelas..."));
  const auto prazos = Pg::LePrazos(cpr);
  if (!prazos) return;
  if (!prazos->lista.isEmpty()) grdParcelas->setColunaTravada(1, prazos->vencimentoTravado);
  Pg::PlanoCondicao(xaVendaParcelas, total, condicao->permite == QLatin1String("S") ? *n : 0, *prazos,
                    tdbDataPed->data().value_or(QDate()), xaCondicoesParcela, {tdbDataEntr->data(), {}});
  grdParcelas->ReBind();
  grdParcelas->setLinha(1);
  dblValorRecebido = Pg::ValorRecebido(xaVendaParcelas);
  dblValorRecebidoArred = dblValorRecebido.round(2);
  mostraRecebido();
  MensagemStatus(QString());
  foco(grdParcelas);
}

void frmvenVendas::grdParcelas_BeforeColUpdate(int l, int c, QVariant& valor, bool&) {
  intColunaEditada = c;
  if (const auto recusa = Pg::ConfereCelulaParcela(c, valor)) {
    pagtoMensagem(*recusa, "64", QStringLiteral("Alteração"));
    valor = xaVendaParcelas(l, c);
  }
}

void frmvenVendas::grdParcelas_AfterColUpdate(int l, int c) {
  const bool repartiu = Pg::ReparteAposEdicao(xaVendaParcelas, l, c, tdbTotal->valorOuZero());
  grdParcelas->ReBind();
  if (repartiu) grdParcelas->setLinha(1);
  dblValorRecebido = Pg::ValorRecebido(xaVendaParcelas);
  dblValorRecebidoArred = dblValorRecebido.round(2);
  mostraRecebido();
  TotalizaGradeItens();
}

void frmvenVendas::mostraRecebido() {
  lblPago->setText(Pg::RotuloMoeda(QStringLiteral("Pago: "), moeda_, dblValorRecebidoArred));
  mostraEspecies();
}

void frmvenVendas::mostraEspecies() {
  const Currency soma = Pg::SomaEspecies(xaVendaEspecies);
  lblTotEsp->setText(Pg::RotuloMoeda(QStringLiteral("Total: "), moeda_, soma));
  trocoMantido_.reset();
  lblTroco->setText(Pg::RotuloMoeda(QStringLiteral("Troco: "), moeda_, Pg::Troco(soma, dblValorRecebidoArred)));
}

namespace {
// Until the next key pressed in the window: then it runs `fim` once.
class AteATecla : public QObject {
 public:
  AteATecla(QWidget* janela, std::function<void()> fim) : janela_(janela), fim_(std::move(fim)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && fim_) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && (w == janela_ || janela_->isAncestorOf(w))) {
        // Once: the key goes on to where it was going.
        auto fim = std::move(fim_);
        fim_ = nullptr;
        QMetaObject::invokeMethod(janela_, fim, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  QWidget* janela_;
  std::function<void()> fim_;
};
}  // namespace

void frmvenVendas::MantemTroco(const QString& texto) {
  // The cashier counts the change out after the coupon: it stays until the next key.
  if (texto.isEmpty()) return;
  lblTroco->setText(texto);
  // The change is shown on its page, whichever the cleared window went back to; the next key
  // takes the window back to its first page.
  const bool haTroco = texto != Pg::RotuloMoeda(QStringLiteral("Troco: "), moeda_, Currency());
  int pagina = -1;
  for (int i = 0; i < tabDados->count(); ++i)
    if (tabDados->widget(i)->isAncestorOf(lblTroco)) pagina = i;
  if (haTroco && pagina >= 0) tabDados->setCurrentIndex(pagina);
  trocoMantido_ = std::make_unique<AteATecla>(this, [this, haTroco, pagina] {
    if (!trocoMantido_) return;
    mostraEspecies();
    if (haTroco && tabDados->currentIndex() == pagina) tabDados->setCurrentIndex(0);
  });
}

// ---- Species

void frmvenVendas::tdbValEsp_GotFocus() {
  const Currency resto = dblValorRecebidoArred - Pg::SomaEspecies(xaVendaEspecies);
  tdbValEsp->setDinheiro(resto < Currency() ? Currency() : resto);
  tdbValEsp->selectAll();
}

void frmvenVendas::tdbValEsp_KeyEnter() {
  const bool escolhida = cmbEspecie->currentIndex() >= 0;
  const Currency valor = tdbValEsp->valorOuZero();
  const QString recusa = Pg::RecusaEspecie(xaVendaEspecies, escolhida, cmbEspecie->currentText(), valor);
  if (!recusa.isEmpty()) {
    pagtoMensagem(recusa, "64", QStringLiteral("Divisão por Espécie"));
    foco(escolhida ? static_cast<QWidget*>(tdbValEsp) : cmbEspecie);
    return;
  }
  const int l = Pg::LancaEspecie(xaVendaEspecies, cmbEspecie->currentData(), cmbEspecie->currentText(), valor);
  grdEspecie->ReBind();
  grdEspecie->setLinha(l);
  mostraEspecies();
  tdbValEsp->setDinheiro(Currency());
  foco(cmbEspecie);
}

void frmvenVendas::grdEspecie_AfterDelete() { mostraEspecies(); }

void frmvenVendas::grdEspecie_DblClick() {
  const int l = grdEspecie->Linha();
  if (l < 1 || l > xaVendaEspecies.UpperBound(1)) return;
  cmbEspecie->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbEspecie, int(vb::Val(NuloTexto(xaVendaEspecies(l, 0))))));
  tdbValEsp->setDinheiro(Num(xaVendaEspecies(l, 2)));
}

// ---- Card terminal

void frmvenVendas::cmbPOS_Click() {
  if (cmbPOS->currentIndex() < 0) {
    tdbDoctoCt->clear();
    return;
  }
  const auto docto = Pg::DocumentoDoTerminal(cmbPOS->currentData().toInt());
  if (!docto) return;
  // The stored sale shown keeps its own document once.
  if (docto->isEmpty()) tdbDoctoCt->clear();
  else if (blnExibindoPedido) blnExibindoPedido = false;
  else tdbDoctoCt->setText(*docto);
}

// ---- Cheques

void frmvenVendas::grdTCheques_DblClick() {
  const int l = grdTCheques->Linha();
  if (l < 1 || l > xaVendaCheques.UpperBound(1)) return;
  tdbChBanco->setText(NuloTexto(xaVendaCheques(l, 0)));
  tdbChAgencia->setText(NuloTexto(xaVendaCheques(l, 1)));
  tdbChConta->setText(NuloTexto(xaVendaCheques(l, 2)));
  tdbChNumero->setText(NuloTexto(xaVendaCheques(l, 3)));
  tdbChData->setData(NuloTexto(xaVendaCheques(l, 4)));
  tdbChValor->setDinheiro(Num(xaVendaCheques(l, 5)));
  tdbChTitular->setText(NuloTexto(xaVendaCheques(l, 6)));
  tdbChDocto->setText(NuloTexto(xaVendaCheques(l, 7)));
  tdbChParcela->setText(NuloTexto(xaVendaCheques(l, 8)));
}

void frmvenVendas::tdbChParcela_GotFocus() {
  if (!tdbChTitular->text().isEmpty()) return;
  tdbChTitular->setText(ucsCliFor->Nome());
  tdbChDocto->setText(ucsCliFor->Docto().isEmpty() ? ucsCliFor->CNPJ() : ucsCliFor->Docto());
  tdbChParcela->setText(QStringLiteral("1"));
}

bool frmvenVendas::tdbChParcela_Validate() {
  const QString texto = tdbChParcela->text();
  if (vb::Val(texto) == 0) return true;
  const auto l = Pg::LinhaParcela(xaVendaParcelas, texto);
  if (!l) {
    pagtoMensagem(QStringLiteral("Parcela Inválida."), "64", QStringLiteral("Rezeza"));
    tdbChParcela->clear();
    return false;
  }
  tdbChValor->setDinheiro(Num(xaVendaParcelas(*l, 2)));
  tdbChData->setData(NuloTexto(xaVendaParcelas(*l, 1)));
  return true;
}

void frmvenVendas::tdbChDocto_KeyEnter() {
  MensagemStatus(QStringLiteral("Consistindo data..."));
  Pg::Cheque c;
  c.banco = tdbChBanco->text();
  c.agencia = tdbChAgencia->text();
  c.conta = tdbChConta->text();
  c.numero = tdbChNumero->text();
  c.parcela = tdbChParcela->text();
  c.titular = tdbChTitular->text();
  c.docto = tdbChDocto->text();
  c.data = tdbChData->data();
  c.valor = tdbChValor->valorOuZero();
  if (const auto recusa = Pg::ConsisteCheque(c, xaVendaParcelas)) {
    if (recusa->campo != QLatin1String("tdbChData") && recusa->campo != QLatin1String("tdbChParcela"))
      MensagemStatus(QStringLiteral("Consistindo valor..."));
    pagtoMensagem(recusa->mensagem, "64", QStringLiteral("Cheques"));
    foco(findChild<QWidget*>(recusa->campo));
    MensagemStatus(QString());
    return;
  }
  Pg::IncluiCheque(xaVendaCheques, c);
  grdTCheques->ReBind();
  grdTCheques->setLinha(xaVendaCheques.UpperBound(1));
  tdbChNumero->setText(Pg::ProximoNumero(c.numero));
  tdbChParcela->setText(QString::number(qint64(vb::Val(c.parcela)) + 1));
  tdbChData->setData(QVariant());
  tdbChValor->setDinheiro(Currency());
  foco(tdbChBanco);
  MensagemStatus(QString());
}
