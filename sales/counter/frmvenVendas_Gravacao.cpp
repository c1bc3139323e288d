// The counter-sale window's recording: Incluir on the order and payment pages checks the
// finished sale, builds the posting document from the window and records it in one
// transaction with the terminal's last document, the invoice number or the fiscal coupon and
// the promissory-note question; then the window is cleared for the next sale.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/ConferenciasVenda.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/ParamChaves.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"
#include "common/regras/Regras_Caixa.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/janelas/frmvenSenhaAlt.h"
#include "customers/ZeltoBrumo.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/Encerramento.h"
#include "sales/posting/EstornoVenda.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/Numeracao.h"
#include "sales/posting/PassoCupom.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/TransacaoVenda.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

using namespace FuncoesDiv;
using RegrasVenda::Num;
using vb::Currency;

namespace {

const QString kGravacaoTitulo = QStringLiteral("Pedido");

void gravacaoMensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

// A cell or field text, Null when blank.
QVariant gravacaoTextoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }
QVariant gravacaoMaiusculaOuNulo(const QString& t) {
  return t.trimmed().isEmpty() ? QVariant() : QVariant(t.toUpper());
}
// The item data of the chosen entry; Null when none is chosen.
QVariant gravacaoEscolhido(const QComboBox* c) { return c->currentIndex() < 0 ? QVariant() : c->currentData(); }
QVariant gravacaoEscolhido(const QListWidget* l) {
  return l->currentItem() ? l->currentItem()->data(Qt::UserRole) : QVariant();
}
QVariant gravacaoCodigoOuNulo(const QVariant& v) {
  const QString t = v.toString().trimmed();
  return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}
double gravacaoTaxa(const QVariant& v) { return Num(v).toDouble(); }

QString gravacaoDocumentoGeral(qint64 numero, const QString& complemento) {
  vendas::ChavePedido chave;
  chave.ped_numero = numero;
  chave.ped_compl = complemento;
  return chave.documentoGeral();
}

}  // namespace

void frmvenVendas::falhaInclusao(const QString& erro) {
  GravaLogErro(objectName() + QStringLiteral(".incluir (pedido)"));
  blnGravandoVenda = false;
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  gravacaoMensagem(QStringLiteral("Não foi possível incluir o pedido.") + QChar(10) + QChar(13) + erro, "16",
                   QStringLiteral("Inclusão Tabela pedidos"));
  ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
}

bool frmvenVendas::confereEspecies() {
  MensagemStatus(QStringLiteral("Consistindo divisão por espécie..."));
  if (const auto recusa = RegrasPagamento::ConfereEspecies(xaVendaEspecies, dblValorRecebido))
    return recusaVenda(*recusa, 3, cmbEspecie);
  return true;
}

db::Connection::Leitura frmvenVendas::leituraCheque(int i) const {
  return {QStringLiteral("select movto_seq, login_id, chq_data from") + NomeTabela("cheques") +
              QStringLiteral("where emp_codigo = ? and chq_ban = ? and chq_agencia = ? and chq_cc = ? and chq_num = ?"),
          {intEmpresa, qint64(vb::Val(xaVendaCheques(i, 0).toString())), xaVendaCheques(i, 1).toString(),
           xaVendaCheques(i, 2).toString(), qint64(vb::Val(xaVendaCheques(i, 3).toString()))}};
}

bool frmvenVendas::leCheque(int i, QVector<QVariantList>& linhas) {
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leituraCheque(i)}, lidas)) return false;
  linhas = lidas.value(0);
  return true;
}

QVector<db::Connection::Leitura> frmvenVendas::leiturasConferencias(bool alteracao) const {
  using C = ConferenciasVenda;
  const qint64 numero = qint64(vb::Val(tdbNumPed->valor()));
  const QString complemento = tdbComplemto->text().toUpper();
  const QDate dia = tdbDataPed->data().value_or(QDate());
  const QString geral = gravacaoDocumentoGeral(numero, complemento);
  QVector<db::Connection::Leitura> l{Regras_Caixa::LeituraCaixas(intEmpresa, strUsuario), C::Pedido(numero, complemento)};
  if (!ucsCliFor->Docto().isEmpty()) l += RegrasPagamento::LeiturasLimite(ucsCliFor->Docto(), ui::clock().today());
  const vendas::Natureza nat = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  l << vendas::LeituraNaturezaFatura(intEmpresa, nat.codigo, nat.complemento);
  for (int i = 1; i <= xaVendaCheques.UpperBound(1); ++i) l << leituraCheque(i);
  if (vb::Val(tdbNumOS->valor()) != 0)
    l << C::OrdemServico(alteracao ? "ped_numero, ped_compl" : "os_status", tdbNumOS->valor(), tdbComplOS->text());
  if (!alteracao) {
    if (vb::Val(tdbComanda->valor()) != 0) l << C::Comanda(qint64(vb::Val(tdbComanda->valor())), lngComandaCarregada);
    l << C::Receber(geral);
    if (!dblValorRecebido.isZero()) l << C::Sequencia(dia);
    return l;
  }
  // The alteration: the stored order's coupon, the documents held by another order, the day's
  // drawer and the movements of the titles other than the sale's own (under the stored sequence).
  l << C::CupomGuardado(numero, complemento.trimmed()) << C::CaixaDoDia(dia);
  QStringList doctos{geral.trimmed()};
  if (!tdbDoctoCt->text().trimmed().isEmpty()) doctos << tdbDoctoCt->text().trimmed();
  for (const QString& d : std::as_const(doctos)) l << C::ReceberDeOutro(d, numero, complemento);
  const qint64 guardada = adoRSVenda.isOpen() && !adoRSVenda.Eof() ? qint64(vb::Val(NuloTexto(adoRSVenda.value("movto_seq")))) : 0;
  if (guardada == 0 && !dblValorRecebido.isZero()) {
    l << C::Sequencia(dia);
  } else {
    doctos[0] = geral;
    for (const QString& d : std::as_const(doctos))
      l << vendas::LeituraMovimentosAlheios(intEmpresa, d, guardada, dia, strUsuario);
  }
  return l;
}

bool frmvenVendas::recusaVenda(const QString& texto, int aba, QWidget* campo) {
  gravacaoMensagem(texto, "64", kGravacaoTitulo);
  if (aba >= 0) tabDados->setCurrentIndex(aba);
  if (campo) foco(campo);
  return false;
}

// ---- Checks shared by the include and the alteration

bool frmvenVendas::consisteCredito() {
  // 2. Credit.
  const bool bloqueado = ChecaLimite();
  limiteRejulgado_ = !bloqueado;
  if (LiberacaoVenda::LiberaCredito(this, ucsCliFor, bloqueado)) return true;
  tabDados->setCurrentIndex(0);
  foco(ucsCliFor);
  return false;
}

bool frmvenVendas::consisteDataCaixa() {
  const QDate dataVenda = tdbDataPed->data().value_or(QDate());
  // 3. The drawer's date.
  if (Param::LeParametro(Param::BloqueioDataCaixa) == QLatin1String("S")) {
    const auto caixa = Regras_Caixa::LeCaixaDaVenda(cnnBanco, intEmpresa, strUsuario, dataVenda);
    if (!caixa) return false;
    if (!caixa->aberto) {
      objFormAtivo = this;
      blnVendaLiberada = false;
      frmvenSenhaAlt senha;
      ui::modals().exec(senha);
      if (!blnVendaLiberada) {
        tabDados->setCurrentIndex(0);
        return false;
      }
    }
  }
  return true;
}

bool frmvenVendas::consisteCadastro() { return LiberacaoVenda::ConsisteCadastro(this, ucsCliFor); }

// The plan's due dates, amounts and total; the kinds of instalment it holds.
bool frmvenVendas::consisteParcelas(bool& haGeral, bool& haCartao) {
  haGeral = haCartao = false;
  if (const auto falha =
          RegrasPagamento::ConfereParcelas(xaVendaParcelas, tdbDataPed->data().value_or(QDate()), tdbTotal->valorOuZero()))
    return recusaVenda(*falha, 3, grdParcelas);
  for (int i = 1; i <= xaVendaParcelas.UpperBound(1); ++i) {
    const QString condicao = xaVendaParcelas(i, 3).toString();
    if (condicao == vendas::kParcelaCredito || condicao == vendas::kParcelaCaixa) haGeral = true;
    else haCartao = true;
  }
  return true;
}

// ---- Checks before the transaction

bool frmvenVendas::propoeDocumentoCartao() {
  try {
    vendas::ChavePedido chave{short(intEmpresa), short(intEstab), qint64(vb::Val(tdbNumPed->valor())),
                              tdbComplemto->text().toUpper()};
    if (const auto proximo = vendas::ProximoDocumentoCartao(cnnBanco, chave, cmbPOS->currentData(), tdbDoctoCt->text()))
      tdbDoctoCt->setText(*proximo);
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaInclusao(vb::Err().Description);
    return false;
  }
}

bool frmvenVendas::ConsisteVenda(bool& geraReceber, bool& pagtoCartao) {
  geraReceber = true;
  pagtoCartao = false;
  // 1. The header; a new sale without its number takes the next one, as F5 in the number gives.
  if (vb::Val(tdbNumPed->valor()) == 0) PropoeNumeroPedido();
  if (!ConsisteCabecalho()) return false;
  // 2, 3. Credit and the drawer's date.
  if (!consisteCredito() || !consisteDataCaixa()) return false;
  // 4. A complete registration.
  if (!consisteCadastro()) return false;
  const QDate dataVenda = tdbDataPed->data().value_or(QDate());
  const QString complemento = tdbComplemto->text().toUpper();
  // 5. The order number (re-checked under the lock when recording).
  MensagemStatus(QStringLiteral("Verificando se o registro já existe..."));
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {ConferenciasVenda::Pedido(qint64(vb::Val(tdbNumPed->valor())), complemento)}, lidas))
    return false;
  if (!lidas[0].isEmpty()) return recusaVenda(QStringLiteral("Já existe um pedido com esse número e complemento!"), -1, tdbNumPed);
  // 6. The linked service order.
  if (vb::Val(tdbNumOS->valor()) != 0) {
    if (!abreLeituras(cnnBanco, {ConferenciasVenda::OrdemServico("os_status", tdbNumOS->valor(), tdbComplOS->text())},
                      lidas))
      return false;
    if (lidas[0].isEmpty()) {
      ui::screen().setMousePointer(ui::vbDefault);
      return recusaVenda(QStringLiteral("Número da Ordem de Serviço não encontrado!"), -1, tdbNumOS);
    }
  }
  // 7. The loaded order slip.
  if (vb::Val(tdbComanda->valor()) != 0) {
    if (!abreLeituras(cnnBanco, {ConferenciasVenda::Comanda(qint64(vb::Val(tdbComanda->valor())), lngComandaCarregada)},
                      lidas))
      return false;
    if (lidas[0].isEmpty()) {
      ui::screen().setMousePointer(ui::vbDefault);
      return recusaVenda(QStringLiteral("Número da comanda não encontrado!"), -1, tdbComanda);
    }
  }
  // 8. The nature of operation: does it bill? (Its list entry shows the complement trimmed.)
  const vendas::Natureza nat = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  try {
    if (!vendas::NaturezaFatura(cnnBanco, intEmpresa, nat.codigo, nat.complemento)) geraReceber = false;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaInclusao(vb::Err().Description);
    return false;
  }
  // 9. The manual invoice's number.
  if (Cupom_NF == QLatin1String("P")) {
    tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
    const QString ultimo =
        Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa), true);
    tdbNF->setTexto(QString::number(qint64(vb::Val(ultimo)) + 1));
  }
  // 10. The instalment plan.
  bool haCartao = false, haGeral = false;
  if (geraReceber && !consisteParcelas(haGeral, haCartao)) return false;
  // 11. Card instalments.
  if (haCartao) {
    if (cmbPOS->currentIndex() < 0)
      return recusaVenda(QStringLiteral("Pagamento com Cartão, selecione o POS."), 3, cmbPOS);
    const QString docto = tdbDoctoCt->text().trimmed();
    if (docto.isEmpty()) return recusaVenda(QStringLiteral("Pagamento com Cartão, informe o Docto."), 3, tdbDoctoCt);
    if (!abreLeituras(cnnBanco, {ConferenciasVenda::Receber(docto)}, lidas)) return false;
    if (!lidas[0].isEmpty()) {
      // The terminal's document another station took meanwhile: the next free one is proposed,
      // as a taken order number is.
      if (!propoeDocumentoCartao()) return false;
      return recusaVenda(QStringLiteral("Já existe um título no Contas a Receber com esse número de Documento."), 3,
                         tdbDoctoCt);
    }
    pagtoCartao = true;
  }
  // 12. The general receivable's number.
  if (haGeral) {
    if (!abreLeituras(cnnBanco,
                     {ConferenciasVenda::Receber(gravacaoDocumentoGeral(qint64(vb::Val(tdbNumPed->valor())), complemento))},
                     lidas))
      return false;
    if (!lidas[0].isEmpty())
      return recusaVenda(QStringLiteral("Já existe um título no Contas a Receber com esse número de Documento."), 0,
                         tdbNumPed);
  }
  // 13. Money received at the counter: the user's drawer open on the sale's day.
  lngMovtoSeq = 0;
  if (!dblValorRecebido.isZero()) {
    MensagemStatus(QStringLiteral("Consistindo abertura do caixa..."));
    const auto caixa = Regras_Caixa::LeCaixaDaVenda(cnnBanco, intEmpresa, strUsuario, dataVenda);
    if (!caixa) return false;
    if (const auto recusa = Regras_Caixa::RecusaCaixa(*caixa)) {
      MensagemStatus(QString());
      return recusaVenda(*recusa, 0, tdbDataPed);
    }
    if (cmbOperDC->currentIndex() < 0) {
      MensagemStatus(QString());
      return recusaVenda(QStringLiteral("Favor selecionar a operação."), 3, cmbOperDC);
    }
    // Only the proposal: the recording takes the sequence again under its lock.
    lngMovtoSeq = ProximoCodigo(QStringLiteral("mov_finan"), QStringLiteral("movto_seq"), QString(),
                                ConferenciasVenda::CondicaoSequencia(), {intEmpresa, dataVenda, strUsuario.trimmed()});
    if (lngMovtoSeq == 0) {
      falhaInclusao(QString());
      return false;
    }
  }
  // 14. The species split covers the amount received (more is change).
  if (!confereEspecies()) return false;
  // 15. Cheques not registered yet.
  MensagemStatus(QStringLiteral("Consistindo cheques..."));
  for (int i = 1; i <= xaVendaCheques.UpperBound(1); ++i) {
    const QVariant numero = qint64(vb::Val(xaVendaCheques(i, 3).toString()));
    QVector<QVariantList> cheque;
    if (!leCheque(i, cheque)) return false;
    if (!cheque.isEmpty()) {
      MensagemStatus(QString());
      return recusaVenda(QStringLiteral("Cheque ") + vb::Str(numero) + QStringLiteral(" já cadastrado no sistema."), 3,
                         grdTCheques);
    }
  }
  // 16. An exchange: its goods taken on a coupon, the money it hands back confirmed.
  const bool levaItens = xaVendaItens.UpperBound(1) >= 1 || xaVendaServicos.UpperBound(1) >= 1;
  if (const auto recusa = RegrasPagamento::RecusaTrocaSemCupom(Cupom_NF == QLatin1String("C"), levaItens,
                                                                xaVendaDevolvidos.UpperBound(1) >= 1,
                                                                tdbTotal->valorOuZero()))
    return recusaVenda(*recusa, 1, nullptr);
  if (const auto aviso = RegrasPagamento::DevolucaoDaTroca(tdbTotal->valorOuZero(), xaVendaParcelas)) {
    if (aviso->recusa) return recusaVenda(aviso->texto, 0, lstCondicoes);
    gravacaoMensagem(aviso->texto, "36", QStringLiteral("Troca"));
    if (strResposta != QLatin1String("6")) return false;
  }
  return true;
}

// ---- The document

vendas::VendaDocumento frmvenVendas::MontaDocumento(bool geraReceber, bool pagtoCartao) const {
  using vendas::ColunaCabecalho;
  using vendas::Escrita;
  vendas::VendaDocumento d;
  d.chave.emp_codigo = intEmpresa;
  d.chave.est_codigo = intEstab;
  d.chave.ped_numero = qint64(vb::Val(tdbNumPed->valor()));
  d.chave.ped_compl = tdbComplemto->text().toUpper();
  d.chamador = vendas::Chamador::Balcao;
  const QDate data = tdbDataPed->data().value_or(QDate());
  const QDateTime agora = ui::clock().now();
  d.dataVenda = data;
  d.login = strUsuario;
  const QString docto = ucsCliFor->Docto();
  d.cf_docto = docto.isEmpty() ? vendas::kConsumidor : docto;
  const int noTipo = cmbNatOper->currentIndex() < 0 ? 1 : cmbNatOper->currentData().toInt();
  d.no_tipo = noTipo;
  d.ped_tipo = noTipo == 0 ? QStringLiteral("E") : QStringLiteral("S");
  d.tab_codigo = gravacaoEscolhido(lstTabelas);
  d.total = tdbTotal->valorOuZero();

  // The order row, as the header shows it.
  auto& c = d.cabecalho;
  vendas::Comprador comprador;
  if (docto.isEmpty()) {
    comprador = {ucsCliFor->Nome(),     ucsCliFor->CNPJ(),   ucsCliFor->InscEst(),
                 ucsCliFor->Endereco(), ucsCliFor->Bairro(), QString::number(ucsCliFor->Cep()),
                 ucsCliFor->Cidade(),   ucsCliFor->UF(),     ucsCliFor->Fone()};
  }
  c += vendas::ColunasComprador(d.cf_docto, comprador);
  if (cmbVendedor->currentIndex() >= 0) c.append({QStringLiteral("col_codigo"), cmbVendedor->currentData()});
  c.append({QStringLiteral("cpr_num"), gravacaoEscolhido(lstCondicoes)});
  int forma = 3;
  for (int i = 2; i >= 0; --i)
    if (optForma[i]->isChecked()) forma = i;
  c.append({QStringLiteral("ped_formapagto"), forma});
  const vendas::Natureza nat = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  c.append({QStringLiteral("ped_natoper"), nat.codigo});
  c.append({QStringLiteral("ped_nocomp"), nat.complemento});
  c.append({QStringLiteral("ped_subtotal"), QVariant::fromValue(tdbSubtotal->valorOuZero())});
  c.append({QStringLiteral("ped_difer"), QVariant::fromValue(tdbAjuste->valorOuZero())});
  c.append({QStringLiteral("ped_auxiliar"), gravacaoTextoOuNulo(tdbAuxiliar->valor())});
  c.append({QStringLiteral("tab_codigo"), d.tab_codigo});
  c.append({QStringLiteral("login_id"), strUsuario});
  c.append({QStringLiteral("ped_obs"), gravacaoTextoOuNulo(tdbObs->text())});
  const bool motorista = cmbMotorista->currentIndex() >= 0 && !cmbMotorista->currentData().isNull();
  c.append({QStringLiteral("mot_codigo"), motorista ? cmbMotorista->currentData() : QVariant()});
  const std::pair<const char*, const QString*> mot[] = {{"ped_mot_nome", &Mot_Nome},     {"ped_mot_docto", &Mot_Docto},
                                                        {"ped_mot_ender", &Mot_Ender},   {"ped_mot_cidade", &Mot_Cidade},
                                                        {"ped_mot_estado", &Mot_Estado}, {"ped_mot_insest", &Mot_InsEst}};
  for (auto [coluna, valor] : mot)
    c.append({QString::fromLatin1(coluna), motorista ? QVariant() : gravacaoMaiusculaOuNulo(*valor)});
  const bool veiculo = cmbVeiculo->currentIndex() >= 0 && !cmbVeiculo->currentData().isNull();
  c.append({QStringLiteral("veic_codigo"), veiculo ? cmbVeiculo->currentData() : QVariant()});
  c.append({QStringLiteral("ped_vei_placa"), veiculo ? QVariant() : gravacaoMaiusculaOuNulo(Vei_Placa)});
  c.append({QStringLiteral("ped_vei_estado"), veiculo ? QVariant() : gravacaoMaiusculaOuNulo(Vei_Estado)});
  c.append({QStringLiteral("ped_data"), data, Escrita::SoSeNulo});
  // The day, the day with the time of the recording, the delivery day: bound as dates (the
  // columns are timestamps; a "dd/mm/yyyy" text would be read month first by an engine).
  c.append({QStringLiteral("ped_emissao"), data});
  c.append({QStringLiteral("ped_hora_venda"), QDateTime(data, agora.time())});
  const auto entrega = tdbDataEntr->data();
  c.append({QStringLiteral("ped_entrega"), entrega ? QVariant(*entrega) : QVariant()});
  c.append({QStringLiteral("ped_tipofrete"), optFrete[0]->isChecked() ? 1 : 2});
  c.append({QStringLiteral("ped_frete"), QVariant::fromValue(tdbFrete->valorOuZero())});
  c.append({QStringLiteral("dat_alteracao"), agora.date()});

  // Product lines.
  for (int l = 1; l <= xaVendaItens.UpperBound(1); ++l) {
    const auto& a = xaVendaItens;
    vendas::LinhaProduto p;
    p.prod_codigo = a(l, 1).toString();
    p.item_descr = a(l, 2).toString();
    p.item_vlunit = Num(a(l, 3));
    p.item_qtde = Num(a(l, 4));
    p.item_peso = Num(a(l, 5));
    p.item_subtotal = Num(a(l, 6));
    p.item_difer = Num(a(l, 7));
    p.item_total = Num(a(l, 8));
    p.item_base = Num(a(l, 9));
    p.item_aicms = gravacaoTaxa(a(l, 10));
    p.item_vicms = Num(a(l, 11));
    p.item_aipi = gravacaoTaxa(a(l, 12));
    p.item_vipi = Num(a(l, 13));
    p.item_aiss = gravacaoTaxa(a(l, 14));
    p.item_viss = Num(a(l, 15));
    p.item_bruto = Num(a(l, 16));
    p.item_unidade = a(l, 17).toString();
    p.item_comissao = gravacaoTaxa(a(l, 18));
    p.item_redicms = gravacaoTaxa(a(l, 19));
    p.item_clasfisc = gravacaoTextoOuNulo(a(l, 20).toString());
    p.item_sittrib = gravacaoTextoOuNulo(a(l, 21).toString());
    p.imp_ecf = gravacaoTextoOuNulo(a(l, 22).toString());
    p.col_codigo = gravacaoCodigoOuNulo(a(l, 23));
    d.produtos.append(p);
  }
  // Service lines.
  for (int l = 1; l <= xaVendaServicos.UpperBound(1); ++l) {
    const auto& a = xaVendaServicos;
    vendas::LinhaServico s;
    s.prod_codigo = a(l, 1).toString();
    s.item_descr = a(l, 2).toString();
    s.item_vlunit = Num(a(l, 3));
    s.item_qtde = Num(a(l, 4));
    s.item_subtotal = Num(a(l, 5));
    s.item_difer = Num(a(l, 6));
    s.item_total = Num(a(l, 7));
    s.item_aiss = gravacaoTaxa(a(l, 8));
    s.item_viss = Num(a(l, 9));
    s.item_unidade = a(l, 10).toString();
    s.item_comissao = gravacaoTaxa(a(l, 11));
    s.col_codigo = gravacaoCodigoOuNulo(a(l, 12));
    d.servicos.append(s);
  }
  // Fees.
  for (int l = 1; l <= xaVendaTaxas.UpperBound(1); ++l) {
    const auto& a = xaVendaTaxas;
    vendas::Taxa t;
    t.tax_codigo = gravacaoCodigoOuNulo(a(l, 0));
    t.ped_descricao = a(l, 1).toString();
    t.ped_aliquota = gravacaoTaxa(a(l, 2));
    t.ped_valor = Num(a(l, 3));
    t.ped_valor_desc = Num(a(l, 4));
    t.ped_tipo = a(l, 5).toString().trimmed();
    d.taxas.append(t);
  }

  // Payment.
  auto& pg = d.pagamento;
  pg.geraReceber = geraReceber;
  pg.pagtoCartao = pagtoCartao;
  pg.pos_numero = gravacaoEscolhido(cmbPOS);
  pg.doctoCartao = tdbDoctoCt->text().trimmed();
  pg.cpr_num = gravacaoEscolhido(lstCondicoes);
  pg.col_codigo = gravacaoEscolhido(cmbVendedor);
  pg.valorRecebido = dblValorRecebido;
  pg.odc_num = gravacaoEscolhido(cmbOperDC);
  pg.movto_seq = lngMovtoSeq;
  for (int l = 1; l <= xaVendaParcelas.UpperBound(1); ++l) {
    vendas::Parcela p;
    p.numero = int(vb::Val(xaVendaParcelas(l, 0).toString()));
    p.vencto = QDate::fromString(xaVendaParcelas(l, 1).toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    p.valor = Num(xaVendaParcelas(l, 2));
    p.condicao = xaVendaParcelas(l, 3).toString();
    pg.parcelas.append(p);
  }
  pg.especies = RegrasPagamento::EspeciesDoDocumento(xaVendaEspecies);
  for (int l = 1; l <= xaVendaCheques.UpperBound(1); ++l) {
    const auto& a = xaVendaCheques;
    vendas::Cheque q;
    q.chq_ban = gravacaoCodigoOuNulo(a(l, 0));
    q.chq_agencia = a(l, 1).toString();
    q.chq_cc = a(l, 2).toString();
    const QString num = a(l, 3).toString().trimmed();
    q.chq_num = num.isEmpty() ? QVariant() : QVariant(qint64(vb::Val(num)));
    q.chq_para = QDate::fromString(a(l, 4).toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    q.chq_valor = Num(a(l, 5));
    q.chq_titular = a(l, 6).toString().trimmed();
    q.chq_docto = a(l, 7).toString().trimmed();
    q.rd_parcela = gravacaoCodigoOuNulo(a(l, 8));
    pg.cheques.append(q);
  }

  // Returned goods.
  d.devolucao.total = tdbTotDev->valorOuZero();
  d.devolucao.historico = tdbHist->text();
  d.devolucao.man_codigo = gravacaoEscolhido(cmbCodigo);
  for (int l = 1; l <= xaVendaDevolvidos.UpperBound(1); ++l) {
    const auto& a = xaVendaDevolvidos;
    vendas::LinhaDevolvida v;
    v.prod_codigo = a(l, 1).toString();
    v.man_valunit = Num(a(l, 3));
    v.man_qtde = Num(a(l, 4));
    v.man_peso = Num(a(l, 5));
    v.man_total = Num(a(l, 6));
    v.col_codigo = a(l, 9).toString().trimmed();
    d.devolucao.linhas.append(v);
  }

  // Closings and the manual invoice.
  d.encerramentos.os_numero = vb::Val(tdbNumOS->valor()) != 0 ? tdbNumOS->valor() : QString();
  d.encerramentos.os_compl = tdbComplOS->text();
  d.encerramentos.com_numero = qint64(vb::Val(tdbComanda->valor()));
  d.encerramentos.com_seq = lngComandaCarregada;
  // Compared only with what was loaded under the numbers shown.
  const qint64 os = qint64(vb::Val(d.encerramentos.os_numero));
  if (os != 0 && os == osCarregada_.numero && d.encerramentos.os_compl == osCarregada_.compl_)
    d.encerramentos.versaoOS = osCarregada_.versao;
  if (d.encerramentos.com_numero != 0 && d.encerramentos.com_numero == comandaCarregada_.numero)
    d.encerramentos.versaoComanda = comandaCarregada_.versao;
  if (Cupom_NF == QLatin1String("P")) d.notaManual = vendas::NotaManual{tdbSerieNF->text(), tdbNF->valor()};
  return d;
}

// ---- Recording

void frmvenVendas::IncluiVenda() {
  // What the checks and the questions read, read together at this sale; what an interrupted sale
  // left at an authoriser is settled before the checks.
  const bool notaManual = Cupom_NF == QLatin1String("P");
  OpcoesConferencias opcoes;
  opcoes.acertaAntes = true;
  opcoes.depois = leiturasLimpar();
  if (notaManual) opcoes.serieNota = tdbSerieNF->text().trimmed();
  ConferenciasVenda conferencias(cnnBanco, leiturasConferencias(false), std::move(opcoes));
  conferencias.acertaAntes();
  bool geraReceber = true, pagtoCartao = false;
  if (!ConsisteVenda(geraReceber, pagtoCartao)) return;
  // What an interrupted sale left on the printer is settled before this sale's questions.
  if (Cupom_NF == QLatin1String("C")) vendas::TransacaoVenda::AcertaImpressora();

  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo pedido..."));
  vendas::VendaDocumento doc;
  try {
    doc = MontaDocumento(geraReceber, pagtoCartao);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaInclusao(vb::Err().Description);
    return;
  }

  vendas::PerfilVenda perfil = vendas::PerfilVenda::Balcao();
  if (bOrdemServ) perfil.estoque = false;
  vendas::GanchosVenda ganchos;
  // The number checked before is checked again under the numbering lock: another station may
  // have taken it meanwhile.
  qint64 proximo = 0;
  ganchos.numeroPedido = [&proximo](db::Connection& cn, vendas::VendaDocumento& d, QString& texto) {
    return vendas::ConfereNumeroPedido(cn, d.chave, texto, proximo);
  };
  if (limiteRejulgado_) ganchos.limiteCredito = LiberacaoVenda::RejulgaLimite(ucsCliFor->Docto());
  // A loaded slip or service order another station closed or changed is refused before any
  // question is asked (the recording compares it again under its lock).
  try {
    if (const auto recusa = vendas::ConfereCarregados(cnnBanco, doc)) {
      blnGravandoVenda = false;
      ui::screen().setMousePointer(ui::vbDefault);
      MensagemStatus(QString());
      ui::messages().show(perfil.textoFalha + QChar(10) + QChar(13) + *recusa, ui::Critical, perfil.tituloFalha);
      ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
      return;
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaInclusao(vb::Err().Description);
    return;
  }
  // The printing questions, answered before the transaction: no station waits on an answer.
  bool imprimeComprovante = false, imprimePromissoria = false;
  if (Cupom_NF == QLatin1String("P")) {
    gravacaoMensagem(QStringLiteral("Imprime o Comprovante?"), "292", QStringLiteral("Venda"));
    imprimeComprovante = strResposta == QLatin1String("6");
  }
  // The coupon's buyer question (and its document dialog), from the buyer the order row will hold,
  // asked by the routine that prints it: the station's own printer when the shop has several
  // models (6/"123"), as the slip and the coupon's undoing read it. A sale with nothing to pay
  // prints no coupon and asks nothing.
  ImpPedOrc::RespostaComprador comprador;
  const QString modeloCupom = Cupom_NF == QLatin1String("C") ? ImpressoraFiscal::ModeloEcf(true) : QString();
  if (Cupom_NF == QLatin1String("C") && CupomFiscal::TemCupom(doc.total)) {
    const vendas::CompradorGravado c = vendas::CompradorDoDocumento(doc);
    comprador = CupomFiscal::PerguntaComprador(modeloCupom, CupomFiscal::ModelosBalcao(), c.cf_docto, c.ped_cnpj,
                                               c.ped_cliente);
  }
  if (Param::LeParametro(Param::EmiteNotaPromissoria) == QLatin1String("S")) {
    gravacaoMensagem(QStringLiteral("Imprime a nota promissória?"), "292", QStringLiteral("Rezeza"));
    imprimePromissoria = strResposta == QLatin1String("6");
  }
  vendas::TransacaoVenda transacao(cnnBanco, perfil, ganchos);
  // The card terminal's last document.
  transacao.depois(vendas::PassoUltimoDocumentoPOS());
  // Printing, with the transaction open.
  transacao.depois([this, imprimeComprovante](db::Connection&, const vendas::VendaDocumento& d,
                                              const vendas::RastroVenda&, QString&) {
    blnGravandoVenda = true;
    if (Cupom_NF == QLatin1String("P")) {
      // The number the recording took under the series' lock (another station may have had the one shown).
      const QString numero = d.notaManual ? d.notaManual->numero : tdbNF->valor();
      vendas::AvancaUltimaNota(Param::UltimaNotaDaSerie(tdbSerieNF->text(), intEmpresa), qint64(vb::Val(numero)));
      tdbNF->setTexto(QString::number(qint64(vb::Val(numero)) + 1));
      if (imprimeComprovante) ImpMat();
    }
    return true;
  });
  // The coupon, and its undo when the sale fails.
  if (Cupom_NF == QLatin1String("C"))
    vendas::PassoCupom::Instala(transacao, {modeloCupom, CupomFiscal::ModelosBalcao(), tdbAjuste->valorOuZero(),
                                            xaVendaEspecies, std::nullopt, comprador, dblValorRecebido});
  transacao.depois([this, imprimePromissoria](db::Connection&, const vendas::VendaDocumento&, const vendas::RastroVenda&,
                                               QString&) {
    if (imprimePromissoria) ImpProm();
    blnGravandoVenda = false;
    return true;
  });
  // The recording reads afresh.
  conferencias.solta();
  // The frame shows the one failure message ("Não foi possível incluir o pedido." and the reason).
  const vendas::ResultadoGravacao r = transacao.executa(doc);
  if (r.desfecho != vendas::Desfecho::Gravada) {
    if (r.desfecho == vendas::Desfecho::Falhou) GravaLogErro(objectName() + QStringLiteral(".incluir (pedido)"));
    blnGravandoVenda = false;
    // Nothing was stored: the invoice number shown goes back to the one checked.
    if (doc.notaManual) tdbNF->setTexto(doc.notaManual->numero);
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
    if (proximo != 0) {
      tdbNumPed->setTexto(QString::number(proximo));
      foco(tdbNumPed);
    }
    return;
  }

  // Committed: the window is ready for the next sale (the clearing's reads made with the checks').
  FuncoesDiv::LeiturasProntas limpar;
  conferencias.guardaDepois(limpar);
  adoRSVenda.Requery();
  if (adoRSVenda.isOpen() && adoRSVenda.RecordCount() > 0) {
    adoRSVenda.MoveLast();
    adoRSVenda.MovePrevious();
  }
  const QString troco = lblTroco->text();
  const QString serie = tdbSerieNF->text().trimmed();
  Limpar();
  MantemTroco(troco);
  tdbDataPed->setData(ui::clock().today());
  optFrete[0]->setChecked(true);
  if (notaManual) {
    // The series and its last number (the one this sale took), read together.
    Param::LoteParametros nota;
    nota.Le({Param::SerieNotaFiscalManual, Param::UltimaNotaDaSerie(serie, intEmpresa)});
    const Param::UsaLote usaNota(nota);
    tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
    const QString ultimo = Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa));
    tdbNF->setTexto(QString::number(qint64(vb::Val(ultimo)) + 1));
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}
