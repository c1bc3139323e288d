// The order window's payment condition and plan, customer choice, credit check, order checks,
// the recording (include and update through RegrasPedido::Setrecord) and the cancellation.

#include "sales/orders/frmvenPedidos.h"
#include "sales/counter/CabecalhoJanela.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "printing/ImpPedOrc.h"
#include "common/regras/Impressoras.h"
#include "sales/counter/ConferenciasVenda.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/orders/RegrasPedido.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/VendaDocumento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;
namespace Pg = RegrasPagamento;

// ---- Condition and plan

void frmvenPedidos::lstCondicoes_Click() {
  QListWidgetItem* item = lstCondicoes->currentItem();
  if (!item) return;
  const QVariant cpr = item->data(Qt::UserRole);
  tdbCP->setText(cpr.toString());
  const auto c = RegrasPedido::LeCondicao(cnnBanco, intEmpresa, cpr);
  const QString operacao = c ? c->operacao : QString();
  const Currency valor = c ? c->valor : Currency();
  lblAlteracao->setText(Pg::RotuloAlteracao(operacao, valor));
  tdbAjuste->setProperty("Tag", QVariant::fromValue(Pg::PercentualAssinado(operacao, valor)));
  reage(QStringLiteral("tdbSubtotal"));
  lblParcelas->setText(Pg::RotuloParcelas(c ? int(c->prazos.size()) : 0));
}

void frmvenPedidos::cmdCalcPar_Click() {
  if (!ConsistePedido()) return;
  MensagemStatus(QStringLiteral("Definindo valor total..."));
  const Currency total = tdbTotal->valorOuZero();
  MensagemStatus(QStringLiteral("Definindo parcelas..."));
  QListWidgetItem* item = lstCondicoes->currentItem();
  const auto c = RegrasPedido::LeCondicao(cnnBanco, intEmpresa, item ? item->data(Qt::UserRole) : QVariant());
  const RegrasPedido::Condicao cond = c.value_or(RegrasPedido::Condicao{});
  grdParcelas->setColunaTravada(1, cond.vencto == QLatin1String("N"));
  RegrasPedido::CalculaParcelas(xaParcelasPedido, total, cond, tdbDataPed->data().value_or(QDate()), tdbDataEntr->data());
  grdParcelas->ReBind();
  grdParcelas->setLinha(1);
}

void frmvenPedidos::grdParcelas_BeforeColUpdate(int l, int c, QVariant& valor) {
  intColParcela = c;
  if (const auto recusa = Pg::ConfereCelulaParcela(c, valor)) {
    mensagem(*recusa, "64", QStringLiteral("Alteração"));
    valor = xaParcelasPedido(l, c);
  }
}

void frmvenPedidos::grdParcelas_AfterColUpdate(int l, int c) {
  const bool repartiu = Pg::ReparteAposEdicao(xaParcelasPedido, l, c, tdbTotal->valorOuZero());
  grdParcelas->ReBind();
  if (repartiu) grdParcelas->setLinha(1);
}

// ---- Customer

void frmvenPedidos::ucsCliFor_Selecionado() {
  const QString docto = ucsCliFor->Docto();
  const auto fat = Pg::LeFaturamento(docto);
  if (!fat) return;
  if (fat->existe) {
    if (fat->forma >= 0 && fat->forma < 4) optForma[fat->forma]->setChecked(true);
    if (fat->vendedor.isNull()) {
      cmbVendedor->setCurrentIndex(-1);
    } else {
      const int codigo = NuloNumero(fat->vendedor);
      cmbVendedor->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbVendedor, codigo));
      cmbColab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbColab, codigo));
      tdbColab->setText(QString::number(codigo));
      cmbVendedor_Click();
    }
    {
      const QSignalBlocker b(lstCondicoes);
      lstCondicoes->setCurrentRow(fat->condicao.isNull() ? -1
                                                         : Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(fat->condicao)));
    }
    lstCondicoes_Click();
    if (!Pg::MostraConvenio(*optForma[3], docto, Pg::FonteConvenio::Convenio)) return;
  }
  naturezaELimite(cmbNatOper, tdbVend);
}

// ---- Checks

bool frmvenPedidos::ConsistePedido() {
  Pg::Cabecalho c = CabecalhoDaJanela(*this);
  c.colabSer = c.colabDev = true;
  c.itens = xaItensPedido.UpperBound(1);
  c.abasDeLinhas = {1};
  c.checaStatus = true;
  c.statusRecusado = optStatus[2]->isChecked() || optStatus[3]->isChecked();
  c.campoStatus = QStringLiteral("optStatus");
  const auto falha = Pg::ConsisteCabecalho(
      c, [](const QString& t) { MensagemStatus(t); },
      [&]() -> std::optional<bool> {
        db::Recordset rs;
        strSql = QStringLiteral("select conv_docto from ") + NomeTabela("clifor_fat") + QStringLiteral(" where cf_docto = ?");
        if (!abretabela(rs, strSql, cnnBanco, 1, {c.docto})) return std::nullopt;
        return !rs.Eof() && !rs.value("conv_docto").isNull();
      });
  if (!falha) return true;
  if (!falha->mensagem.isEmpty()) mensagem(falha->mensagem, "64", QStringLiteral("Pedido"));
  if (falha->aba >= 0) tabDados->setCurrentIndex(falha->aba);
  QWidget* campo = falha->campo == QLatin1String("optStatus") ? (optStatus[2]->isChecked() ? optStatus[2] : optStatus[3])
                                                              : findChild<QWidget*>(falha->campo);
  foco(campo);
  return false;
}

bool frmvenPedidos::liberaCredito() {
  if (LiberacaoVenda::LiberaCredito(this, ucsCliFor, ChecaLimite())) return true;
  mostraPagina(0, ucsCliFor);
  return false;
}

bool frmvenPedidos::consisteCadastro() { return LiberacaoVenda::ConsisteCadastro(this, ucsCliFor, &blnCadastroIncompleto); }

std::optional<bool> frmvenPedidos::faturaNatureza() {
  const vendas::Natureza n = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  try {
    return vendas::NaturezaFatura(cnnBanco, intEmpresa, n.codigo, n.complemento);
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".faturaNatureza"));
    ui::messages().show(QStringLiteral("Não foi possível abrir a tabela!") + QChar(13) + e.description(), 16,
                        QStringLiteral("Erro na Abertura da Tabela"));
    return std::nullopt;
  }
}

bool frmvenPedidos::consisteParcelas() {
  const auto falha = Pg::ConfereParcelas(xaParcelasPedido, tdbDataPed->data().value_or(QDate()), tdbTotal->valorOuZero());
  if (!falha) return true;
  mensagem(*falha, "64", QStringLiteral("Pedido"));
  mostraPagina(2, grdParcelas);
  return false;
}

// ---- Recording

bool frmvenPedidos::Setrecord(bool gravaParcelas, bool alteracao) {
  blnErroGravacao = true;
  RegrasPedido::CabecalhoPedido c;
  c.chave = {short(intEmpresa), short(intEstab), qint64(vb::Val(tdbNumPed->valor())), tdbComplemto->text()};
  c.docto = ucsCliFor->Docto();
  c.comprador.nome = ucsCliFor->Nome();
  c.comprador.cnpj = ucsCliFor->CNPJ();
  c.comprador.inscricao = ucsCliFor->InscEst();
  c.comprador.endereco = ucsCliFor->Endereco();
  c.comprador.bairro = ucsCliFor->Bairro();
  c.comprador.cep = QString::number(ucsCliFor->Cep());
  c.comprador.cidade = ucsCliFor->Cidade();
  c.comprador.uf = ucsCliFor->UF();
  c.comprador.fone = ucsCliFor->Fone();
  c.subtotal = tdbSubtotal->valorOuZero();
  c.ajuste = tdbAjuste->valorOuZero();
  c.total = tdbTotal->valorOuZero();
  if (cmbVendedor->currentIndex() >= 0) c.col_codigo = cmbVendedor->currentData().toInt();
  if (QListWidgetItem* i = lstCondicoes->currentItem()) c.cpr_num = i->data(Qt::UserRole);
  if (QListWidgetItem* i = lstTabelas->currentItem()) c.tab_codigo = i->data(Qt::UserRole);
  for (int i = 0; i < 4; ++i)
    if (optForma[i]->isChecked()) c.formaPagto = i;
  c.data = tdbDataPed->data().value_or(ui::clock().today());
  c.previsao = tdbDataPrev->data();
  c.natureza = cmbNatOper->currentText();
  c.no_tipo = cmbNatOper->currentData().toInt();
  c.auxiliar = tdbAuxiliar->valor();
  c.obs = tdbObs->text();
  c.romEnt = tdbRomEnt->text();
  c.status = optStatus[0]->isChecked() ? 0 : 1;
  c.login = strUsuario;
  c.hoje = ui::clock().today();
  vendas::VendaDocumento d = RegrasPedido::MontaDocumento(c, xaItensPedido, xaParcelasPedido, gravaParcelas);
  // An order reaching the recording without instalments gets its condition's plan.
  const auto plano = [this, c](db::Connection& cn, vendas::VendaDocumento& doc) {
    if (xaParcelasPedido.UpperBound(1) > 0 || c.status == 0) return;
    MensagemStatus(QStringLiteral("Calculando parcelas..."));
    const auto cond = RegrasPedido::LeCondicao(cn, intEmpresa, c.cpr_num);
    RegrasPedido::CalculaParcelas(xaParcelasPedido, c.total, cond.value_or(RegrasPedido::Condicao{}), c.data,
                                  tdbDataEntr->data());
    doc.pagamento.parcelas = RegrasPedido::ParcelasDoPlano(xaParcelasPedido);
  };
  const auto r = RegrasPedido::Setrecord(cnnBanco, d, alteracao, versao_, plano);
  blnErroGravacao = r.desfecho != vendas::Desfecho::Gravada;
  return !blnErroGravacao;
}

void frmvenPedidos::falhaInclusao(const QString& erro) {
  GravaLogErro(objectName() + QStringLiteral(".incluir (pedido)"));
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  if (!erro.isEmpty())
    mensagem(QStringLiteral("Não foi possível incluir o pedido.") + QChar(10) + QChar(13) + erro, "16",
             QStringLiteral("Inclusão Tabela ") + QStringLiteral("pedidos"));
  ProtocoloBotoes::BotoesNavegacao(adoRSPedidos);
}

namespace {

// The read of the order number's row.
db::Connection::Leitura pedLeituraPedido(qint64 numero, const QString& complemento) {
  return {QStringLiteral("select ped_numero from ") + NomeTabela("pedidos") +
              QStringLiteral(" where emp_codigo = ? and ped_numero = ? and ped_compl = ?"),
          {intEmpresa, numero, complemento}};
}

}  // namespace

QVector<db::Connection::Leitura> frmvenPedidos::leiturasChecks(const db::Connection::Leitura& pedido) {
  // The customer's limit, the order number and the nature's billing flag.
  QVector<db::Connection::Leitura> leituras{pedido};
  if (!ucsCliFor->Docto().isEmpty()) leituras += Pg::LeiturasLimite(ucsCliFor->Docto(), ui::clock().today());
  const vendas::Natureza n = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  leituras << vendas::LeituraNaturezaFatura(intEmpresa, n.codigo, n.complemento);
  return leituras;
}

void frmvenPedidos::incluiPedido() {
  const db::Connection::Leitura pedido =
      pedLeituraPedido(qint64(vb::Val(tdbNumPed->valor())), tdbComplemto->text().toUpper());
  // What the checks read, read together and held for the include (ConferenciasVenda), with what
  // follows the recording: the copy's question, and the screen cleared for the next order (its
  // complement, its first condition).
  const auto chavesTela = {Param::ImprimeCopiaPedido, Param::ComplementoPedido(intEmpresa, intEstab)};
  OpcoesConferencias opcoes;
  opcoes.depois << Param::LoteParametros::Leitura(chavesTela);
  if (lstCondicoes->count() > 0)
    opcoes.depois += RegrasPedido::LeiturasCondicao(intEmpresa, lstCondicoes->item(0)->data(Qt::UserRole));
  ConferenciasVenda conferencias(cnnBanco, leiturasChecks(pedido), opcoes);
  if (!ConsistePedido()) return;
  if (!liberaCredito()) return;
  MensagemStatus(QStringLiteral("Verificando se o registro já existe..."));
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {pedido}, lidas)) return;
  if (!lidas[0].isEmpty()) {
    mensagem(QStringLiteral("Já existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    foco(tdbNumPed);
    return;
  }
  if (!consisteCadastro()) return;
  const auto fatura = faturaNatureza();
  if (!fatura) return falhaInclusao(QString());
  if (*fatura && !consisteParcelas()) return;
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo pedido..."));
  versao_.clear();
  // The recording reads afresh.
  conferencias.solta();
  // The recording frame shows its own failure message and rolls everything back.
  if (!Setrecord(*fatura, false)) return falhaInclusao(QString());
  const qint64 numero = qint64(vb::Val(tdbNumPed->valor()));
  const QString complemento = tdbComplemto->text().toUpper();
  LeiturasProntas prontasTela;
  conferencias.guardaDepois(prontasTela);
  Param::LoteParametros parametrosTela;
  parametrosTela.Le(chavesTela);
  const Param::UsaLote loteTela(parametrosTela);
  ui::screen().setMousePointer(ui::vbDefault);
  if (Param::LeParametro(Param::ImprimeCopiaPedido) == QLatin1String("S")) {
    mensagem(QStringLiteral("Imprime o Pedido?"), "36", QStringLiteral("Pedido"));
    if (strResposta == QLatin1String("6")) ImpPedOrc::ImprimePedido(int(numero), complemento, ImpressoraTexto(2, strEstacao), 1, false);
  }
  Limpar();
  tdbDataPed->setData(ui::clock().today());
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

void frmvenPedidos::Atualiza() {
  if (!adoRSPedidos.isOpen() || adoRSPedidos.Eof() || adoRSPedidos.Bof()) {
    mensagem(QStringLiteral("Não existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    return;
  }
  // The status as it was read with the order shown (the search's rows may be older).
  const int status = NuloNumero(statusExibido_);
  if (status == 2 || status == 3) {
    mensagem(status == 2 ? QStringLiteral("Esse pedido já foi confirmado e não pode ser alterado!")
                         : QStringLiteral("Esse pedido já foi cancelado e não pode ser alterado!"),
             "48", QStringLiteral("Pedidos"));
    return;
  }
  // The update rewrites the order shown, never another key: a typed number or complement that
  // differs from the displayed order's is refused before anything is written.
  const qint64 numero = qint64(vb::Val(tdbNumPed->valor()));
  const QString complemento = tdbComplemto->text();
  const db::Connection::Leitura pedido = pedLeituraPedido(numero, complemento);
  // What the checks read, read together and held for the update (ConferenciasVenda).
  ConferenciasVenda conferencias(cnnBanco, leiturasChecks(pedido));
  if (!ConsistePedido()) return;
  if (!liberaCredito()) return;
  MensagemStatus(QStringLiteral("Verificando se o registro existe..."));
  if (numero != qint64(vb::Val(NuloTexto(adoRSPedidos.value("ped_numero")))) ||
      complemento.toUpper() != NuloTexto(adoRSPedidos.value("ped_compl")).toUpper()) {
    mensagem(QStringLiteral("Não existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    foco(tdbNumPed);
    return;
  }
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {pedido}, lidas)) return;
  if (lidas[0].isEmpty()) {
    mensagem(QStringLiteral("Não existe um pedido com esse número e complemento!"), "64", QStringLiteral("Pedido"));
    foco(tdbNumPed);
    return;
  }
  if (!consisteCadastro()) return;
  auto falha = [this] {
    GravaLogErro(objectName() + QStringLiteral(".alterar"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    Limpar();
    ProtocoloBotoes::BotoesNavegacao(adoRSPedidos);
  };
  const auto fatura = faturaNatureza();
  if (!fatura) {
    mensagem(QStringLiteral("Não foi possível alterar o pedido.") + QChar(10) + QChar(13), "16",
             QStringLiteral("Inclusão Tabela ") + QStringLiteral("pedidos"));
    return falha();
  }
  if (*fatura && !consisteParcelas()) return;
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Alterando pedido..."));
  // The recording reads afresh.
  conferencias.solta();
  if (!Setrecord(*fatura, true)) {
    // Another station's change refused it: the clerk sees the order as it is stored now.
    if (mostraSeAlterado()) {
      ui::screen().setMousePointer(ui::vbDefault);
      return;
    }
    return falha();
  }
  const int posicao = adoRSPedidos.AbsolutePosition();
  adoRSPedidos.Requery();
  if (posicao > 0 && posicao <= adoRSPedidos.RecordCount()) adoRSPedidos.setAbsolutePosition(posicao);
  Display();
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

// ---- Cancellation and reactivation

void frmvenPedidos::Excluir() {
  const QString titulo = QStringLiteral("Cancelamento Tabela ") + QStringLiteral("pedidos");
  if (!adoRSPedidos.isOpen() || adoRSPedidos.Eof() || adoRSPedidos.Bof() ||
      qint64(vb::Val(tdbNumPed->valor())) != qint64(vb::Val(NuloTexto(adoRSPedidos.value("ped_numero"))))) {
    mensagem(QStringLiteral("O número de pedido informado não corresponde com as informações da tela!") + QChar(13) +
                 QStringLiteral("Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar no pedido desejado."),
             "64", titulo);
    return;
  }
  const int status = NuloNumero(statusExibido_);
  const vendas::AcaoStatus acao = vendas::AcaoDoStatus(statusExibido_);
  if (acao == vendas::AcaoStatus::Recusar) {
    mensagem(QStringLiteral("Esse pedido já foi confirmado e não pode ser cancelado!") + QChar(13) +
                 QStringLiteral("Primeiro você deve reativar e depois cancelar o pedido."),
             "48", titulo);
    return;
  }
  mensagem(acao == vendas::AcaoStatus::Reativar ? QStringLiteral("Pedido já cancelado, deseja reativa-lo?")
                                               : QStringLiteral("Confirma Cancelamento do Pedido?"),
           "292", titulo);
  if (strResposta != QLatin1String("6")) return;
  const vendas::ChavePedido k{short(intEmpresa), short(intEstab), qint64(vb::Val(NuloTexto(adoRSPedidos.value("ped_numero")))),
                              NuloTexto(adoRSPedidos.value("ped_compl"))};
  // Written only over the status read: another station's change since is not overwritten; the
  // orders are read again with its commit.
  if (vendas::GravaStatusPedido(cnnBanco, k, acao, strUsuario, nullptr, {status, ui::clock().today(), &adoRSPedidos}) !=
      vendas::DesfechoStatus::Gravado) {
    mensagem(QStringLiteral("O pedido foi alterado por outra estação desde que foi exibido."), "48", titulo);
    mostraSeAlterado();
    return;
  }
  const int posicao = adoRSPedidos.AbsolutePosition();
  adoRSPedidos.Requery();
  if (posicao > 0 && posicao <= adoRSPedidos.RecordCount()) adoRSPedidos.setAbsolutePosition(posicao);
  Display();
}

bool frmvenPedidos::mostraSeAlterado() {
  if (versao_.isEmpty() || !adoRSPedidos.isOpen() || adoRSPedidos.Eof() || adoRSPedidos.Bof()) return false;
  const vendas::ChavePedido k{short(NuloNumero(adoRSPedidos.value("emp_codigo"))), short(NuloNumero(adoRSPedidos.value("est_codigo"))),
                              qint64(vb::Val(NuloTexto(adoRSPedidos.value("ped_numero")))),
                              NuloTexto(adoRSPedidos.value("ped_compl"))};
  try {
    if (RegrasPedido::VersaoPedido(cnnBanco, k) == versao_) return false;
  } catch (const std::exception&) {
    return false;
  }
  const int posicao = adoRSPedidos.AbsolutePosition();
  adoRSPedidos.Requery();
  if (posicao > 0 && posicao <= adoRSPedidos.RecordCount()) adoRSPedidos.setAbsolutePosition(posicao);
  if (adoRSPedidos.Eof() || adoRSPedidos.Bof()) Limpar();
  else Display();
  ProtocoloBotoes::BotoesNavegacao(adoRSPedidos);
  MensagemStatus(QString());
  return true;
}
