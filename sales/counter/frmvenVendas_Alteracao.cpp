// The counter-sale window's alteration (F3) and cancellation (F4) of the stored order shown.
// The alteration checks the screen as the include does, with a stored sale's differences;
// then, in one transaction and on the locked order row, the checks another station can
// invalidate run again, the old receivables and cash are taken back by the stored order's
// trail and the sale is recorded again on its own row.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/AlteracaoVenda.h"
#include "sales/counter/ConferenciasVenda.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/EstornoVenda.h"
#include "sales/posting/StatusPedido.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/TransacaoVenda.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace FuncoesDiv;

namespace {

const QString kAltTituloPedidos = QStringLiteral("Pedidos");
const QString kAltTituloPedido = QStringLiteral("Pedido");
const QString kAltNenhum = QStringLiteral("Nenhum registro selecionado!") + QChar(13) +
                           QStringLiteral("Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar "
                                          "no pedido desejado.");
const QString kAltCupomImpresso =
    QStringLiteral("O cupom fiscal %1 deste pedido já foi impresso: o valor da venda não pode ser alterado. "
                   "Para desfazê-la, cancele o pedido.");
const QString kAltPagamentoImpresso =
    QStringLiteral("O cupom fiscal %1 deste pedido já foi impresso: a forma de pagamento da venda não pode ser "
                   "alterada. Para desfazê-la, cancele o pedido.");
const QString kAltMercadoriasImpressas =
    QStringLiteral("O cupom fiscal %1 deste pedido já foi impresso: os itens, quantidades e preços da venda não podem "
                   "ser alterados. Para desfazê-la, cancele o pedido.");
const QString kAltMovimentado = QStringLiteral("Este documento já possui movimentação no Contas a Receber.");

void altMensagem(const QString& texto, const char* botoes, const QString& titulo = QString()) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  if (!titulo.isNull()) strTitulo = titulo;
  Mensagem();
}

QString altTexto(const QVariant& v) { return vb::IsNull(v) ? QString() : v.toString().trimmed(); }

// What the stored order's row says: its status, user and movement sequence.
struct AltGuardado {
  QVariant status;
  QString login;
  qint64 movto_seq = 0;
};

// A sale with money received belongs to the user who recorded it.
QString altDeOutroUsuario(const AltGuardado& g) {
  if (g.movto_seq == 0 || g.login.toUpper() == strUsuario.trimmed().toUpper()) return {};
  return QStringLiteral("Pedido com Movimento de Caixa do Usuário: ") + g.login + QChar(13) +
         QStringLiteral("Só poderá ser alterado pelo próprio usuário.");
}

}  // namespace

vendas::GanchosVenda AlteracaoVenda::Ganchos(std::shared_ptr<Recusa> recusa, const QString& cliente,
                                             bool rejulgaLimite, const QString& versao) {
  vendas::GanchosVenda ganchos;
  ganchos.numeroPedido = [recusa, versao](db::Connection& cn, vendas::VendaDocumento& d, QString& texto) {
    const vendas::ReaberturaVenda a = vendas::ReabreVenda(cn, d, versao);
    switch (a.recusa) {
      case vendas::RecusaAlteracao::Nenhuma:
        return true;
      case vendas::RecusaAlteracao::NaoEncontrado:
        *recusa = {QStringLiteral("Não existe um pedido com esse número e complemento!"), QStringLiteral("64"),
                   kAltTituloPedido};
        break;
      case vendas::RecusaAlteracao::Cancelado:
        *recusa = {QStringLiteral("Pedido cancelado!"), QStringLiteral("48"), kAltTituloPedidos};
        break;
      case vendas::RecusaAlteracao::AlteradoPorOutro:
        *recusa = {vendas::kPedidoAlteradoPorOutro, QStringLiteral("48"), kAltTituloPedidos};
        break;
      case vendas::RecusaAlteracao::OutroUsuario:
        *recusa = {altDeOutroUsuario({QVariant(), a.login, 1}), QStringLiteral("48"), kAltTituloPedidos};
        break;
      case vendas::RecusaAlteracao::Movimentado:
        *recusa = {kAltMovimentado, QStringLiteral("64"), kAltTituloPedido};
        break;
      case vendas::RecusaAlteracao::CupomImpresso:
        *recusa = {kAltCupomImpresso.arg(a.cupom), QStringLiteral("48"), kAltTituloPedidos};
        break;
      case vendas::RecusaAlteracao::PagamentoImpresso:
        *recusa = {kAltPagamentoImpresso.arg(a.cupom), QStringLiteral("48"), kAltTituloPedidos};
        break;
      case vendas::RecusaAlteracao::MercadoriasImpressas:
        *recusa = {kAltMercadoriasImpressas.arg(a.cupom), QStringLiteral("48"), kAltTituloPedidos};
        break;
    }
    texto = recusa->texto;
    return false;
  };
  // Judged after the reopening: the sale's own old titles no longer count against it.
  if (rejulgaLimite) ganchos.limiteCredito = LiberacaoVenda::RejulgaLimite(cliente);
  return ganchos;
}

// ---- Checks before the transaction

bool frmvenVendas::ConsisteAlteracao(bool& geraReceber, bool& pagtoCartao) {
  geraReceber = true;
  pagtoCartao = false;
  // 2 to 4. Header, credit, the drawer's date.
  if (!ConsisteCabecalho() || !consisteCredito() || !consisteDataCaixa()) return false;
  // 5. The stored order.
  if (!adoRSVenda.isOpen() || adoRSVenda.Eof() || adoRSVenda.RecordCount() == 0) {
    altMensagem(kAltNenhum, "64");
    return false;
  }
  const QDate dataVenda = tdbDataPed->data().value_or(QDate());
  const QString complemento = tdbComplemto->text().toUpper();
  auto pare48 = [](const QString& texto) {
    altMensagem(texto, "48", kAltTituloPedidos);
    return false;
  };
  AltGuardado g{adoRSVenda.value("ped_status"), altTexto(adoRSVenda.value("login_id")),
                qint64(vb::Val(altTexto(adoRSVenda.value("movto_seq"))))};
  if (!vb::IsNull(g.status) && g.status.toInt() == vendas::kStatusCancelado) return pare48("Pedido cancelado!");
  if (qint64(vb::Val(altTexto(adoRSVenda.value("ped_numero")))) != qint64(vb::Val(tdbNumPed->valor())))
    return pare48("Não é possível alterar o número do pedido.");
  // The recording stores the complement in capitals.
  if (altTexto(adoRSVenda.value("ped_compl")).toUpper() != complemento.trimmed())
    return pare48("Não é possível alterar o complemento do pedido.");
  const QVariant emissao = adoRSVenda.value("ped_emissao");
  if (!vb::IsNull(emissao) && vb::CDate(emissao).date() != dataVenda)
    return pare48("Não é possível alterar a data da venda.");
  if (const QString outro = altDeOutroUsuario(g); !outro.isEmpty()) return pare48(outro);
  // A sale whose coupon printed keeps the value the printer, the mirror and the fiscal file
  // hold: the alteration prints nothing, so only its cancellation can undo it.
  const qint64 numero = qint64(vb::Val(tdbNumPed->valor()));
  {
    // Raises as a statement would.
    const ConferenciasVenda::Leitura leitura = ConferenciasVenda::CupomGuardado(numero, complemento.trimmed());
    const auto* lida = LeiturasProntas::procura(cnnBanco, leitura);
    const QVector<QVariantList> cupom = lida ? *lida : cnnBanco.RunKeptLookups({leitura}).value(0);
    if (!cupom.isEmpty()) {
      const QVariant numcf = cupom[0].value(0);
      if (!vb::IsNull(numcf) && vb::Val(numcf.toString()) != 0 && vb::CCur(cupom[0].value(1)) != tdbTotal->valorOuZero())
        return pare48(kAltCupomImpresso.arg(numcf.toString()));
    }
  }

  // 6. The order exists.
  MensagemStatus(QStringLiteral("Verificando se o registro existe..."));
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {ConferenciasVenda::Pedido(numero, complemento)}, lidas)) return false;
  if (lidas[0].isEmpty())
    return recusaVenda(QStringLiteral("Não existe um pedido com esse número e complemento!"), -1, tdbNumPed);
  // 7. The service order belongs to this order.
  if (vb::Val(tdbNumOS->valor()) != 0) {
    if (!abreLeituras(cnnBanco,
                      {ConferenciasVenda::OrdemServico("ped_numero, ped_compl", tdbNumOS->valor(), tdbComplOS->text())},
                      lidas))
      return false;
    if (lidas[0].isEmpty()) return recusaVenda(QStringLiteral("Número da Ordem de Serviço não encontrado!"), -1, tdbNumOS);
    const QString osPedido = altTexto(lidas[0][0].value(0)), osCompl = altTexto(lidas[0][0].value(1));
    if (qint64(vb::Val(osPedido)) != qint64(vb::Val(tdbNumPed->valor())) || osCompl.toUpper() != complemento.trimmed())
      return recusaVenda(QStringLiteral("Ordem de Serviço referente ao pedido: ") + osPedido + "/" + osCompl, -1,
                         tdbNumOS);
  }
  // 8. A complete registration.
  if (!consisteCadastro()) return false;
  // 9. The nature of operation: does it bill?
  const vendas::Natureza nat = vendas::NaturezaDoTexto(cmbNatOper->currentText());
  try {
    if (!vendas::NaturezaFatura(cnnBanco, intEmpresa, nat.codigo, nat.complemento)) geraReceber = false;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaAlteracao(vb::Err().Description, false);
    return false;
  }
  // 10. Instalments and card; documents of another order only.
  vendas::ChavePedido chave;
  chave.ped_numero = qint64(vb::Val(tdbNumPed->valor()));
  chave.ped_compl = complemento;
  bool haGeral = false, haCartao = false;
  auto deOutroPedido = [&](const QString& docto, bool& existe) {
    if (!abreLeituras(cnnBanco, {ConferenciasVenda::ReceberDeOutro(docto, chave.ped_numero, complemento)}, lidas))
      return false;
    existe = !lidas[0].isEmpty();
    return true;
  };
  if (geraReceber) {
    if (!consisteParcelas(haGeral, haCartao)) return false;
    if (haCartao) {
      if (cmbPOS->currentIndex() < 0)
        return recusaVenda(QStringLiteral("Pagamento com Cartão, selecione o POS."), 3, cmbPOS);
      if (tdbDoctoCt->text().trimmed().isEmpty())
        return recusaVenda(QStringLiteral("Pagamento com Cartão, informe o Docto."), 3, tdbDoctoCt);
      pagtoCartao = true;
    }
    const QString jaExiste = QStringLiteral("Já existe um título no Contas a Receber com esse número de Documento.");
    bool existe = false;
    if (haCartao) {
      if (!deOutroPedido(tdbDoctoCt->text().trimmed(), existe)) return false;
      if (existe) return recusaVenda(jaExiste, -1, tdbDoctoCt);
    }
    if (haGeral) {
      if (!deOutroPedido(chave.documentoGeral().trimmed(), existe)) return false;
      if (existe) return recusaVenda(jaExiste, -1, tdbDoctoCt);
    }
  }
  // 11. Cash: any drawer row of the sale's day; the stored sequence kept.
  lngMovtoSeq = g.movto_seq;
  if (!dblValorRecebido.isZero()) {
    MensagemStatus(QStringLiteral("Consistindo abertura do caixa..."));
    if (!abreLeituras(cnnBanco, {ConferenciasVenda::CaixaDoDia(dataVenda)}, lidas)) return false;
    if (lidas[0].isEmpty()) {
      MensagemStatus(QString());
      return recusaVenda(QStringLiteral("Lançamento com movimentação de caixa não existente!"), 0, tdbDataPed);
    }
    if (cmbOperDC->currentIndex() < 0) {
      MensagemStatus(QString());
      return recusaVenda(QStringLiteral("Favor selecionar a operação."), 3, cmbOperDC);
    }
    if (lngMovtoSeq == 0) {
      // Only the proposal: the recording takes the sequence again under its lock.
      lngMovtoSeq = ProximoCodigo(QStringLiteral("mov_finan"), QStringLiteral("movto_seq"), QString(),
                                  ConferenciasVenda::CondicaoSequencia(), {intEmpresa, dataVenda, strUsuario.trimmed()});
      if (lngMovtoSeq == 0) return false;
    }
  }
  // 12. The species split covers the amount received.
  if (!confereEspecies()) return false;
  // 13. Cheques: the sale's own pass.
  MensagemStatus(QStringLiteral("Consistindo cheques..."));
  for (int i = 1; i <= xaVendaCheques.UpperBound(1); ++i) {
    const QVariant numeroCheque = qint64(vb::Val(xaVendaCheques(i, 3).toString()));
    QVector<QVariantList> cheque;
    if (!leCheque(i, cheque)) return false;
    if (cheque.isEmpty()) continue;
    // movto_seq, login_id, chq_data
    const QVariantList& c = cheque[0];
    const bool proprio = !vb::IsNull(c.value(0)) && qint64(vb::Val(altTexto(c.value(0)))) == lngMovtoSeq &&
                         altTexto(c.value(1)) == strUsuario.trimmed() && !vb::IsNull(c.value(2)) &&
                         vb::CDate(c.value(2)).date() == dataVenda;
    if (!proprio) {
      MensagemStatus(QString());
      return recusaVenda(QStringLiteral("Cheque ") + vb::Str(numeroCheque) + QStringLiteral(" já cadastrado no sistema."),
                         3, grdTCheques);
    }
  }
  // 14. Receivable movements other than the sale's own.
  if (geraReceber) {
    QStringList doctos;
    if (haCartao) doctos << tdbDoctoCt->text().trimmed();
    if (haGeral) doctos << chave.documentoGeral();
    for (const QString& d : doctos) {
      bool alheio = false;
      try {
        alheio = vendas::MovimentosAlheios(cnnBanco, intEmpresa, d, lngMovtoSeq, dataVenda, strUsuario);
      } catch (const std::exception& e) {
        vb::Err().Set(e);
        falhaAlteracao(vb::Err().Description, false);
        return false;
      }
      if (alheio) {
        MensagemStatus(QString());
        altMensagem(kAltMovimentado, "64", kAltTituloPedido);
        return false;
      }
    }
  }
  return true;
}

// ---- The transaction

void frmvenVendas::falhaAlteracao(const QString& erro, bool transacao) {
  Q_UNUSED(transacao);  // the frame has rolled back already
  GravaLogErro(objectName() + QStringLiteral(".alterar"));
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  CancelaEdicao(adoRSVenda, 1);
  altMensagem(QStringLiteral("Não foi possível alterar o pedido.") + QChar(10) + QChar(13) + erro, "16",
              QStringLiteral("Inclusão Tabela pedidos"));
  Limpar();
  ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
}

void frmvenVendas::AlteraVenda(bool geraReceber, bool pagtoCartao, ConferenciasVenda& conferencias) {
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Alterando pedido..."));
  vendas::VendaDocumento doc;
  try {
    doc = MontaDocumento(geraReceber, pagtoCartao);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaAlteracao(vb::Err().Description, false);
    return;
  }
  // The stored order recorded again: the service order it shows is the one it closed.
  doc.regravacao = true;
  vendas::PerfilVenda perfil = vendas::PerfilVenda::Balcao();
  if (bOrdemServ) perfil.estoque = false;
  const auto recusa = std::make_shared<AlteracaoVenda::Recusa>();
  const vendas::GanchosVenda ganchos =
      AlteracaoVenda::Ganchos(recusa, ucsCliFor->Docto(), limiteRejulgado_, versaoExibida_);
  vendas::TransacaoVenda transacao(cnnBanco, perfil, ganchos);
  transacao.mostraMensagem(false);
  transacao.depois(vendas::PassoUltimoDocumentoPOS());
  // The altered order shown again from the orders read with the commit.
  transacao.releAposGravar(adoRSVenda);
  // The recording reads afresh (its frame settles first what an interrupted sale left at an
  // authoriser).
  conferencias.solta();
  const vendas::ResultadoGravacao r = transacao.executa(doc);
  if (r.desfecho == vendas::Desfecho::Recusada) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    if (!recusa->texto.isEmpty())
      altMensagem(recusa->texto, recusa->botoes.toLatin1().constData(), recusa->titulo);
    else
      altMensagem(perfil.textoFalha + QChar(10) + QChar(13) + r.mensagem, "16", perfil.tituloFalha);
    return;
  }
  if (r.desfecho == vendas::Desfecho::Falhou) {
    falhaAlteracao(r.mensagem, true);
    return;
  }
  // Committed: the altered order shown again, on its row.
  const double marca = adoRSVenda.Bookmark();
  adoRSVenda.Requery();
  if (adoRSVenda.RecordCount() > 0) adoRSVenda.setBookmark(marca);
  Display();
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

void frmvenVendas::Atualiza() {
  // What the checks and the recording's hooks read, read together at this alteration.
  ConferenciasVenda conferencias(cnnBanco, leiturasConferencias(true));
  bool geraReceber = true, pagtoCartao = false;
  if (!ConsisteAlteracao(geraReceber, pagtoCartao)) return;
  AlteraVenda(geraReceber, pagtoCartao, conferencias);
}

// ---- Cancellation and reactivation

void frmvenVendas::Excluir() {
  const QString titulo = QStringLiteral("Cancelamento Tabela pedidos");
  if (!adoRSVenda.isOpen() || adoRSVenda.Eof() || adoRSVenda.RecordCount() == 0) {
    altMensagem(kAltNenhum, "64", titulo);
    return;
  }
  if (qint64(vb::Val(tdbNumPed->valor())) != qint64(vb::Val(altTexto(adoRSVenda.value("ped_numero"))))) {
    altMensagem(QStringLiteral("O número de pedido informado não corresponde com as informações da tela!") +
                    QChar(13) +
                    QStringLiteral("Utilize os botões de navegação ou as ferramentas de pesquisa para posicionar no "
                                   "pedido desejado."),
                "64", titulo);
    return;
  }
  const QString confirmado = QStringLiteral("Esse pedido já foi confirmado e não pode ser cancelado!") +
                             QStringLiteral("Primeiro você deve reativar e depois cancelar o pedido.");
  const vendas::AcaoStatus acao = vendas::AcaoDoStatus(adoRSVenda.value("ped_status"));
  if (acao == vendas::AcaoStatus::Recusar) {
    altMensagem(confirmado, "48", titulo);
    return;
  }
  altMensagem(acao == vendas::AcaoStatus::Reativar ? QStringLiteral("Pedido já cancelado, deseja reativa-lo?")
                                                  : QStringLiteral("Confirma Cancelamento do Pedido?"),
              "292", titulo);
  if (strResposta != QLatin1String("6")) return;
  // The key of the row shown; the rule applies to its status as stored, read under its lock.
  vendas::ChavePedido chave;
  chave.emp_codigo = short(vb::Val(altTexto(adoRSVenda.value("emp_codigo"))));
  chave.est_codigo = short(vb::Val(altTexto(adoRSVenda.value("est_codigo"))));
  chave.ped_numero = qint64(vb::Val(altTexto(adoRSVenda.value("ped_numero"))));
  chave.ped_compl = altTexto(adoRSVenda.value("ped_compl"));
  vendas::GravacaoStatus como;
  como.releAposGravar = &adoRSVenda;  // shown again on its row after
  if (vendas::GravaStatusPedido(cnnBanco, chave, acao, strUsuario, nullptr, como) == vendas::DesfechoStatus::Confirmado) {
    altMensagem(confirmado, "48", titulo);
    return;
  }
  const double marca = adoRSVenda.Bookmark();
  adoRSVenda.Requery();
  if (adoRSVenda.RecordCount() > 0) adoRSVenda.setBookmark(marca);
  Display();
}
