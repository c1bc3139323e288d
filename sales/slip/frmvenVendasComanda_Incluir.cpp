// The order-slip sale's include: the entry checks, the number and document checks before the
// transaction (the reservation in pedidos_contador, strDocumento, the card and receivable
// documents), then the sale through the posting frame with the slip's profile and steps (the
// printing and the coupon inside its transaction), the screen after it, and the undo of an
// authorisation already granted as the frame's undo.

#include "sales/slip/RegrasComanda.h"
#include "sales/slip/IncluirComanda.h"
#include "sales/slip/frmvenVendasComanda.h"
#include "sales/slip/GravacaoComanda.h"

#include "authorisers/AutorizadorConvenio.h"
#include "authorisers/DesfazAutorizacao.h"
#include "authorisers/FarmaciaPopular.h"
#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/TrnCentre.h"
#include "authorisers/comunix/Comunix.h"
#include "authorisers/funcional/Funcional.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "common/regras/Regras_Caixa.h"
#include "common/relatorio/xaLista.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/frmVenReceita.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/xarray/XArray.h"
#include "printing/ImpPedOrc.h"
#include "sales/counter/ConferenciasVenda.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/PassoCupom.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/VendaDocumento.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/counter/frmVenContinuo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace FuncoesDiv;

namespace IncluirComanda {

QString Complemento() {
  const QString c = Param::LeParametro(Param::ComplementoPedido(intEmpresa, intEstab));
  return c.isEmpty() ? QStringLiteral("1") : c;
}

qint64 ReservaNumero(db::Connection& cn, short empresa, short estab, const QString& complemento) {
  const QString contador = NomeTabela("pedidos_contador");
  const QString pedidos = NomeTabela("pedidos");
  const QVariantList chave{empresa, estab, complemento.toUpper()};
  const QString daChave = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and upper(ped_compl) = ?");
  // Past the reservations and past the orders stored under the complement too (the counter
  // sells under the same one), so that a slip never gets a number a counter sale holds.
  const db::Connection::Leitura maior{QStringLiteral("select max(n) from (select max(ped_numero) as n from ") + contador +
                                          daChave + QStringLiteral(" union all select max(ped_numero) from ") + pedidos +
                                          daChave + QStringLiteral(") m"),
                                      chave + chave};
  // The reservation's row, unless a number as high was reserved or stored since the read:
  // read again in the insert, which runs after the number is held (a station that committed
  // the number let it go only after).
  const QString insere = QStringLiteral("insert into ") + contador +
                         QStringLiteral(" (emp_codigo, est_codigo, ped_numero, ped_compl) select cast(? as smallint), "
                                        "cast(? as smallint), cast(? as integer), cast(? as varchar(20)) where not exists "
                                        "(select 1 from ") +
                         contador + daChave + QStringLiteral(" and ped_numero >= ?) and not exists (select 1 from ") +
                         pedidos + daChave + QStringLiteral(" and ped_numero >= ?)");
  // A short transaction of its own, committed at once: IMMEDIATE on SQLite (a second program on
  // the file waits its turn), the counter's key on PostgreSQL (two slips never read the same
  // largest number), taken with the read. Alone, a failed statement ends it whole: no savepoint
  // each.
  constexpr int kTentativas = 1000;
  for (int i = 0; i < kTentativas; ++i) {
    const int nivel = cn.transactionLevel();
    bool tomado = false;
    cn.BeginTrans();
    try {
      std::optional<db::Connection::SemGuarda> semGuarda;
      if (nivel == 0) semGuarda.emplace(cn);
      const QVector<QVector<QVariantList>> lida = cn.LockKeys({{QStringLiteral("pedidos_contador"), chave}}, {}, {maior});
      qint64 numero = (lida[0].isEmpty() || lida[0][0].value(0).isNull() ? 0 : lida[0][0].value(0).toLongLong()) + 1;
      // A number a counter is recording right now is passed over (ConfereNumeroPedido holds it).
      while (!cn.TryReserve(QStringLiteral("numero_pedido"), chave, numero)) ++numero;
      int gravadas = 0;
      try {
        gravadas = cn.Execute(insere, QVariantList{empresa, estab, numero, complemento} + chave + QVariantList{numero} +
                                          chave + QVariantList{numero});
      } catch (const vb::Error&) {
        // Taken since the read by a station outside this key: the next one. Any other refusal stands.
        if (cn.transactionLevel() > nivel) cn.RollbackTrans();
        QSqlQuery t = cn.Run(QStringLiteral("select count(*) from ") + contador +
                                 QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and "
                                                "ped_compl = ?"),
                             {empresa, estab, numero, complemento});
        tomado = t.next() && t.value(0).toLongLong() > 0;
        t.finish();
        if (!tomado) throw;
        continue;
      }
      cn.CommitTrans();
      if (gravadas > 0) return numero;
    } catch (...) {
      try {
        if (cn.transactionLevel() > nivel) cn.RollbackTrans();
      } catch (const std::exception&) {
      }
      throw;
    }
  }
  throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível reservar o número do pedido."));
}

QString TiposParcela(const xarray::XArray& parcelas) {
  QString t;
  for (int r = parcelas.LowerBound(1); r <= parcelas.UpperBound(1); ++r) {
    const QString kind = parcelas(r, 3).toString().trimmed();
    if (kind == QLatin1String("000000001")) t += QLatin1Char('0');
    else if (kind == QLatin1String("000000002")) t += QLatin1Char('2');
    else if (kind == QLatin1String("000000004")) t += QLatin1Char('3');
    else t += QLatin1Char('1');
  }
  return t;
}

QString Documento(qint64 numero, const QString& complemento) {
  return QStringLiteral("%1/%2").arg(numero, 6, 10, QLatin1Char('0')).arg(complemento.toUpper());
}

}  // namespace IncluirComanda

// ---- Stage 2: number and documents

bool frmvenVendasComanda::NumeraPedido(bool GeraRec, bool& Cartao, bool& wAlterar, LeiturasProntas* prontas) {
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Gerando número do pedido..."));
  const bool reservadoAqui =
      venda.wPedido != 0 && venda.wPedido == numeroReservado_ && venda.wPedCompl == complReservado_;
  if (venda.wPedido != 0) {
    // A loaded order is updated; a number this screen reserved and never stored gets its row.
    wAlterar = !reservadoAqui;
  } else {
    venda.wPedCompl = IncluirComanda::Complemento();
    venda.wPedido = qint32(IncluirComanda::ReservaNumero(cnnBanco, intEmpresa, intEstab, venda.wPedCompl));
    numeroReservado_ = venda.wPedido;
    complReservado_ = venda.wPedCompl;
    wAlterar = false;
  }
  strDocumento = IncluirComanda::Documento(venda.wPedido, venda.wPedCompl);
  const auto leituraTitulo = [](const QString& docto) {
    return db::Connection::Leitura{QStringLiteral("select rec_docto from ") + NomeTabela("receber") +
                                       QStringLiteral(" where emp_codigo = ? and rec_docto = ?"),
                                   {intEmpresa, docto}};
  };
  if (prontas) {
    QVector<db::Connection::Leitura> l{Comanda::LeituraControlados(
        cnnBanco, Comanda::MontaDocumentoComanda(venda, telaComanda(), false, false, false))};
    if (GeraRec) l << leituraTitulo(tdbDoctoCt->text().trimmed()) << leituraTitulo(strDocumento);
    prontas->le(cnnBanco, l);
  }
  if (!GeraRec) return true;

  auto para = [this](const QString& texto, QWidget* campo) {
    ui::screen().setMousePointer(ui::vbDefault);
    aviso(texto, "64", QStringLiteral("Pedido"));
    foco(campo);
    return false;
  };
  auto titulo = [&](const QString& docto) {
    QVector<QVector<QVariantList>> lidas;
    if (!abreLeituras(cnnBanco, {leituraTitulo(docto)}, lidas)) throw vb::Error(vb::ErrDatabase, QString());
    return !lidas[0].isEmpty();
  };
  const QString existe = QStringLiteral("Já existe um título no Contas a Receber com esse número de Documento.");
  if (strTiposParcela.contains(QLatin1Char('1'))) {
    const QString docto = tdbDoctoCt->text().trimmed();
    if (cmbPOS->currentIndex() < 0) return para(QStringLiteral("Pagamento com Cartão, selecione o POS."), cmbPOS);
    if (docto.isEmpty()) return para(QStringLiteral("Pagamento com Cartão, informe o Docto."), tdbDoctoCt);
    if (titulo(docto)) {
      // The terminal's document another station took meanwhile: the next free one is proposed.
      if (const auto proximo = vendas::ProximoDocumentoCartao(
              cnnBanco, {short(intEmpresa), short(intEstab), venda.wPedido, venda.wPedCompl}, cmbPOS->currentData(), docto))
        tdbDoctoCt->setText(*proximo);
      return para(existe, tdbDoctoCt);
    }
    Cartao = true;
  }
  if (strTiposParcela.contains(QLatin1Char('2')) || strTiposParcela.contains(QLatin1Char('3')) ||
      strTiposParcela.contains(QLatin1Char('0'))) {
    if (titulo(strDocumento)) return para(existe, tdbDoctoCt);
  }
  return true;
}

// ---- Stage 1: entry checks

namespace {

const QString kIncTituloFalha = QStringLiteral("Inclusão Tabela pedidos");

bool incNumero(const QString& texto, qint64& n) {
  bool ok = false;
  n = texto.trimmed().toLongLong(&ok);
  return ok;
}

}  // namespace

bool frmvenVendasComanda::ConsisteCampos() {
  const QString titulo = QStringLiteral("Pedidos");
  auto para = [&](const QString& texto, QWidget* campo) {
    aviso(texto, "64", titulo);
    if (campo) foco(campo);
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo cliente..."));
  if (tdbDoctoClien->text().isEmpty() && venda.cliNome.isEmpty()) return para(QStringLiteral("Selecione o cliente!"), nullptr);
  MensagemStatus(QStringLiteral("Consistindo vendedor..."));
  if (cmbVendedor->currentIndex() < 0) return para(QStringLiteral("Selecione o vendedor!"), cmbVendedor);
  MensagemStatus(QStringLiteral("Consistindo data do pedido..."));
  if (!tdbDataPed->data()) return para(QStringLiteral("A data do pedido deve estar preenchida!"), tdbDataPed);
  MensagemStatus(QStringLiteral("Consistindo condição de pagamento..."));
  if (cmbCP->currentIndex() < 0) return para(QStringLiteral("Selecione a condição de pagamento!"), cmbCP);
  MensagemStatus(QStringLiteral("Consistindo tabela de preços..."));
  if (cmbTabela->currentIndex() < 0) return para(QStringLiteral("Selecione a tabela de preços!"), cmbTabela);
  MensagemStatus(QStringLiteral("Consistindo itens..."));
  if (venda.Linhas() == 0) return para(QStringLiteral("Adicione ao menos um item ao pedido!"), tdbDescricao);
  return true;
}

bool frmvenVendasComanda::prescricaoInclusao() {
  const QString chave = QStringLiteral("91") + QString::number(intEmpresa) + QString::number(intEstab);
  const bool farmacia = LeParametro(6, chave, false, QString()).trimmed() == QLatin1String("S");
  auto* aberta = qobject_cast<frmVenReceita*>(Formularios::Carregada(QStringLiteral("frmVenReceita")));
  if (!farmacia) {
    if (aberta) {
      aberta->wCRM_nome.clear();
      aberta->wCRM_receita.clear();
    }
    return true;
  }
  if (comunix::estado().intTipoVendaComunix != 1 && !blnCartaoComunix) return true;
  auto* receita = aberta ? aberta : qobject_cast<frmVenReceita*>(Formularios::Cria(QStringLiteral("frmVenReceita")));
  if (!receita) return true;
  xarray::XArray itens = venda.XAItens;
  receita->Itens = &itens;
  receita->mRowCount = short(venda.Linhas());
  receita->tdbCRM->setText(receita->wCRM_receita);
  receita->tdbNome->setText(receita->wCRM_nome);
  Formularios::MostraModal(receita);
  for (int l = 1; l <= venda.XAItens.UpperBound(1) && l <= itens.UpperBound(1); ++l)
    venda.XAItens(l, Comanda::ItCodigoSec) = itens(l, Comanda::ItCodigoSec);
  receita->Itens = nullptr;
  return true;
}

// The credit hold: the agreement terminal's overdue-account rule, else the release password.
bool frmvenVendasComanda::liberaInclusao() {
  const bool checa = Param::LeParametro(Param::LimiteSoEmpresasParticulares, true) == QLatin1String("N") ||
                     vb::Val(venda.wCon_Web) == 3;
  venda.blnLimiteNaGravacao = false;
  if (!checa) return true;
  if (!ChecaLimite()) {
    venda.blnLimiteNaGravacao = true;
    return true;
  }
  const QString terminal = tdbCodPos->text().trimmed();
  if (!terminal.isEmpty()) {
    db::Recordset rs;
    strSql = QStringLiteral("select pos_conta_vencida from ") + NomeTabela("pos") +
             QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_numero = ?");
    if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa, intEstab, qint64(vb::Val(terminal))})) return false;
    strContaVencida = rs.Eof() ? QStringLiteral("N") : NuloTexto(rs.value(0)).trimmed();
    if (strContaVencida == QLatin1String("S")) return true;
  }
  // The slip keeps its customer when the password is refused.
  return LiberacaoVenda::LiberaCredito(this, true, {});
}

bool frmvenVendasComanda::ConsisteInclusao(bool& GeraRec, bool& falhou) {
  GeraRec = true;
  falhou = false;
  auto falha = [&](const std::exception& e) {
    vb::Err().Set(e);
    falhou = true;
    return false;
  };
  // 1-3. Receivable flags, the quotes interface's slip, the agreement card.
  venda.blnReceberGerado = venda.blnReceberCartaoGerado = false;
  if (venda.wTipoVenda == QLatin1String("O")) tdbComanda->setTexto(QStringLiteral("1"));
  if (venda.wCon_Web.isEmpty()) venda.wCon_Web = QStringLiteral("0");
  if (vb::Val(venda.wCon_Web) == 99 && intConvenioComunix != 542) {
    const int parcelas = qMax(0, venda.xaParcelasVenda.UpperBound(1));
    const Currency total = tdbTotal->valorOuZero();
    const Currency saldo = comunix::dblRestanteComunix;
    // The instalment value against the balance (a plan without rows: the total).
    const bool excede = parcelas <= 1 ? total > saldo : total > saldo * parcelas;
    if (excede) {
      aviso(QStringLiteral("Saldo insuficiente! Saldo do Cliente = R$") + vb::CStr(saldo.toDouble()) + QLatin1Char('.'), "0",
            QStringLiteral("VeskVendas"));
      return false;
    }
  }
  if (venda.blnAutorizacaoFPDesfeita) {
    aviso(QStringLiteral("A autorização da Farmácia Popular desta venda foi desfeita. Limpe a venda e faça a autorização "
                         "de novo."),
          "64", QStringLiteral("Farmácia Popular"));
    return false;
  }
  if (venda.wCon_Web == QLatin1String("5") && !venda.PreAutorizou) {
    aviso(QStringLiteral("A venda para este convênio deve ser pré-autorizada primeiro!"), "64", QStringLiteral("Mensagem"));
    return false;
  }
  // 4. The slip number typed and not validated.
  if (tdbComanda->hasFocus()) {
    aviso(QStringLiteral("Favor validar o número da comanda antes de incluir."), "64", QStringLiteral("Inclusão"));
    foco(tdbComanda);
    return false;
  }
  // 5. A pending cell edit reaches its array.
  venda.wGerouAut = false;
  venda.dblValorContraEntrega = Currency();
  for (widgets::ArrayGrid* g : {grdParcelas, grdItens}) {
    QWidget* f = QApplication::focusWidget();
    if (f && (f == g || g->isAncestorOf(f))) {
      g->setFocus();
      g->ReBind();
    }
  }
  // 6-9.
  if (!ConsisteCampos()) return false;
  if (venda.wCon_Web != QLatin1String("5") && !prescricaoInclusao()) return false;
  if (!liberaInclusao()) return false;
  if (!LiberacaoVenda::ConsisteCadastro(this, tdbDoctoClien->text(), {}, &blnCadastroIncompleto)) return false;
  auto para = [this](const QString& texto, QWidget* campo) {
    aviso(texto, "64", QStringLiteral("Pedido"));
    if (campo) foco(campo);
    return false;
  };
  try {
    // 10. The quote condition.
    qint64 condOrcamento = 0;
    if (!incNumero(Param::LeParametro(Param::CondicaoOrcamento, true), condOrcamento))
      throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
    venda.blnOrcamento = blnComprovanteOrcamento = qint64(vb::Val(tdbCP->text())) == condOrcamento;
    // 11. The loaded slip's rows.
    db::Recordset rs;
    if (vb::Val(tdbComanda->valor()) != 0 && venda.blnComandaCarregada) {
      strSql = QStringLiteral("select com_numero from ") + NomeTabela("comanda") +
               QStringLiteral(" where emp_codigo = ? and est_codigo = ? and com_numero = ? and com_seq = ?");
      if (!abretabela(rs, strSql, cnnBanco, 1,
                      {intEmpresa, intEstab, qint64(vb::Val(tdbComanda->valor())), lngComandaCarregada}))
        return false;
      if (rs.Eof()) {
        ui::screen().setMousePointer(ui::vbDefault);
        return para(QStringLiteral("Número da comanda não encontrado!"), tdbComanda->isEnabled() ? tdbComanda : nullptr);
      }
    }
    // The loaded slip lines and stored order still as loaded, before any question is asked.
    if (const auto recusa = Comanda::ConfereCarregados(cnnBanco, venda, qint64(vb::Val(tdbComanda->valor())))) {
      ui::screen().setMousePointer(ui::vbDefault);
      return para(*recusa, nullptr);
    }
    // 12. Does the nature of operation bill?
    if (!vendas::NaturezaFatura(cnnBanco, intEmpresa, venda.wNatOperPDV, venda.wComplNatOperPDV)) GeraRec = false;
    // 13. The invoice number shown in manual-invoice and transfer modes.
    if (venda.Cupom_NF == QLatin1String("P") || venda.Cupom_NF == QLatin1String("T")) {
      tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
      qint64 ultimo = 0;
      if (!incNumero(Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa), true), ultimo))
        throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
      tdbNF->setTexto(QString::number(ultimo + 1));
    }
    // 14. The instalments.
    strTiposParcela.clear();
    if (GeraRec) {
      if (const auto recusa = RegrasPagamento::ConfereParcelas(venda.xaParcelasVenda, tdbDataPed->data().value_or(QDate()),
                                                               tdbTotal->valorOuZero())) {
        const bool doTotal = recusa->startsWith(QLatin1String("Total"));
        return para(*recusa, !doTotal || grdParcelas->isEnabled() ? grdParcelas : nullptr);
      }
      strTiposParcela = IncluirComanda::TiposParcela(venda.xaParcelasVenda);
      for (int l = 1; l <= venda.xaParcelasVenda.UpperBound(1); ++l)
        if (venda.xaParcelasVenda(l, 3).toString().trimmed() == QLatin1String("000000004"))
          venda.dblValorContraEntrega += RegrasVenda::Num(venda.xaParcelasVenda(l, 2));
    }
    // 15. Money at the till: the user's drawer open on the sale's day.
    const QDate dataVenda = tdbDataPed->data().value_or(QDate());
    if (!venda.dblValorRecebido.isZero()) {
      MensagemStatus(QStringLiteral("Consistindo abertura do caixa..."));
      const auto caixa = Regras_Caixa::LeCaixaDaVenda(cnnBanco, intEmpresa, strUsuario, dataVenda);
      if (!caixa) return false;
      if (const auto recusa = Regras_Caixa::RecusaCaixa(*caixa)) {
        MensagemStatus(QString());
        return para(*recusa, tdbCP);
      }
      venda.lngSeqMovFinan = ProximoCodigo(QStringLiteral("mov_finan"), QStringLiteral("movto_seq"), QString(),
                                           ConferenciasVenda::CondicaoSequencia(), {intEmpresa, dataVenda, strUsuario.trimmed()});
    }
    // 16. The species split covers the money received (more is change).
    MensagemStatus(QStringLiteral("Consistindo divisão por espécie..."));
    if (const auto recusa = RegrasPagamento::ConfereEspecies(venda.xaEspeciesVenda, venda.dblValorRecebido))
      return para(*recusa, cmbEspecie);
    // An exchange: its goods taken on a coupon, the money it hands back confirmed.
    if (!venda.blnOrcamento) {
      bool levaItens = false, devolve = false;
      for (int l = 1; l <= venda.XAItens.UpperBound(1); ++l)
        (RegrasComanda::Devolvida(venda.XAItens, l) ? devolve : levaItens) = true;
      if (const auto recusa = RegrasPagamento::RecusaTrocaSemCupom(venda.Cupom_NF == QLatin1String("C"), levaItens,
                                                                    devolve, tdbTotal->valorOuZero()))
        return para(*recusa, nullptr);
      if (const auto troca = RegrasPagamento::DevolucaoDaTroca(tdbTotal->valorOuZero(), venda.xaParcelasVenda)) {
        if (troca->recusa) return para(troca->texto, tdbCP);
        aviso(troca->texto, "36", QStringLiteral("Troca"));
        if (strResposta != QLatin1String("6")) return false;
      }
    }
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    falhou = true;
    return false;
  } catch (const std::exception& e) {
    return falha(e);
  }
  // 17. The delivery window (not for a quote).
  if (!venda.blnOrcamento && chkEntrega->isChecked()) {
    venda.wEnt_Canc = true;  // closed without an answer: cancelled
    objFormAtivo = this;
    QWidget* w = Formularios::Cria(QStringLiteral("frmvenVendasComandaEntrega"));
    std::unique_ptr<frmvenVendasComandaEntrega> propria;
    if (!w) {
      propria = std::make_unique<frmvenVendasComandaEntrega>(this, this);
      w = propria.get();
    }
    if (auto* e = qobject_cast<frmvenVendasComandaEntrega*>(w)) {
      e->wCF_Docto = tdbDoctoClien->text();
      e->wValContEnt = venda.dblValorContraEntrega;
    } else {
      w->setProperty("wCF_Docto", tdbDoctoClien->text());
      w->setProperty("wValContEnt", QVariant::fromValue(venda.dblValorContraEntrega));
    }
    if (propria) ui::modals().exec(*w);
    else Formularios::MostraModal(w);
    if (venda.wEnt_Canc) return false;
  }
  return true;
}

void frmvenVendasComanda::RecebeEntrega(const RespostaEntrega& r) {
  venda.wEnt_Ender = r.ender;
  venda.wEnt_Bairro = r.bairro;
  venda.wEnt_CEP = qint32(r.cep);
  venda.wEnt_Cidade = r.cidade;
  venda.wEnt_UF = r.uf;
  venda.wEnt_Fone = r.fone;
  venda.wEnt_Valor = r.valor;
  venda.wEnt_Obs = r.obs;
  venda.wEnt_Canc = r.cancelada;
}

QString frmvenVendasComanda::TextoVendedor() const { return cmbVendedor->currentText(); }
QString frmvenVendasComanda::TextoDataPedido() const { return tdbDataPed->text(); }

// ---- Stages 2 and 4: the transaction

std::vector<Param::ParamKey> frmvenVendasComanda::chavesTela() {
  using namespace Param;
  return {PdvTabelaPreco, DescontoFixo, ValorDescontoFixo, ConsumidorFixo, CodigoConsumidorFixo, SerieNotaFiscalManual};
}

std::vector<Param::ParamKey> frmvenVendasComanda::chavesInclusao() const {
  using namespace Param;
  return {VariosModelosImpressora, ModeloImpressora, LimiteSoEmpresasParticulares, AvisoDebitosVenda,
          CarenciaBloqueioVenda, BloqueioLimiteCredito, AvisoCadastroIncompleto, CondicaoOrcamento,
          SerieNotaFiscalManual, EmiteNotaPromissoria, ImprimeProtocoloEntrega, UsoContinuo, MostraTelaSngpc,
          ComplementoPedido(intEmpresa, intEstab), ParamKey::Composta(6, {"91", intEmpresa, intEstab})};
}

void frmvenVendasComanda::Incluir() {
  bool GeraRec = true, falhou = false, Cartao = false, wAlterar = false;
  bool numerado = false;
  // What the checks and the questions read, read together at this sale (ConferenciasVenda): the
  // parameters, held for the sale, the station's marks at the authorisers, the nature's billing
  // flag, the loaded order as it stands, the drawers and the cash sequence's proposal; and what
  // the screen cleared for the next sale shows, its defaults' parameters and the plan of the
  // condition it keeps (for no customer yet: the field cleared).
  OpcoesConferencias opcoes;
  opcoes.acertaAntes = true;
  opcoes.chaves = chavesInclusao();
  opcoes.depois << Param::LoteParametros::Leitura(chavesTela());
  if (cmbCP->currentIndex() >= 0)
    opcoes.depois += RegrasPagamento::LeiturasPlano(cmbCP->currentData(), QString::fromLatin1("", 0));
  QVector<db::Connection::Leitura> leituras{
      vendas::LeituraNaturezaFatura(intEmpresa, venda.wNatOperPDV, venda.wComplNatOperPDV)};
  leituras += Comanda::LeiturasCarregado(venda);
  if (!venda.dblValorRecebido.isZero()) {
    const QDate dia = tdbDataPed->data().value_or(QDate());
    leituras << Regras_Caixa::LeituraCaixas(intEmpresa, strUsuario) << ConferenciasVenda::Sequencia(dia);
  }
  ConferenciasVenda conferencias(cnnBanco, leituras, opcoes);
  // What the include reads once the number is known, read there together.
  std::optional<LeiturasProntas> doNumero;
  // What an interrupted sale left on the printer and at an authoriser is settled before this one.
  if (venda.Cupom_NF == QLatin1String("C")) vendas::TransacaoVenda::AcertaImpressora();
  conferencias.acertaAntes();
  // The frame records the sale and owns its failure: the one message tells what the undo of each
  // authoriser's approval did, then the authorisation's data.
  vendas::TransacaoVenda transacao(cnnBanco, Comanda::PerfilComanda(venda));
  transacao.adota(marcasVenda_);
  transacao.autorizacoes(aprovacoesDaVenda());
  transacao.rodapeFalha([this] { return dadosDaAutorizacao(); });
  transacao.desfaz({{}, {}, {}, [this](db::Connection&) { desfazAutorizacao(); }});
  // What the recording reads from the screen, once the checks and questions have filled it.
  Comanda::TelaComanda tela;
  std::optional<Comanda::InstalacaoComanda> instalada;
  try {
    if (!ConsisteInclusao(GeraRec, falhou)) {
      // A failed read keeps the number the screen holds (nothing was reserved yet).
      if (falhou) falhaInclusao(transacao.falhaAntes(vb::Err().Description), true);
      return;
    }
    doNumero.emplace();
    if (!NumeraPedido(GeraRec, Cartao, wAlterar, &*doNumero)) return;
    numerado = true;
    // The controlled-medicine forms and the printing questions, answered before the
    // transaction: no station waits on them.
    Comanda::TelasControlados(cnnBanco, venda, telaComanda());
    perguntasInclusao();
    tela = telaComanda();
    MensagemStatus(QStringLiteral("Incluindo pedido..."));
    vb::Err().Clear();
    venda.blnErroGravacao = false;
    venda.blnGravacaoPendente = true;
    venda.blnUsoContinuo = false;
    transacao.autorizacoes(aprovacoesDaVenda());
    instalada = Comanda::InstalaComanda(transacao, venda, tela, GeraRec, Cartao, wAlterar, true);
    instalaInclusao(transacao, wAlterar);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    falhaInclusao(transacao.falhaAntes(vb::Err().Description), numerado ? wAlterar : true);
    return;
  }
  // The recording reads afresh.
  doNumero.reset();
  conferencias.solta();
  const vendas::ResultadoGravacao r = transacao.executa(instalada->doc);
  if (r.desfecho == vendas::Desfecho::Recusada) {
    // Refused by a rule: undone and shown, an authorisation granted before undone too.
    if (!wAlterar) {
      venda.wPedido = 0;
      venda.wPedCompl.clear();
    }
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    if (r.mensagem.startsWith(QLatin1String("O valor dos itens")) || r.mensagem.startsWith(QLatin1String("Produto ")))
      ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
    venda.blnErroGravacao = true;
    return;
  }
  if (r.desfecho != vendas::Desfecho::Gravada) {
    falhaInclusao(r, wAlterar);
    return;
  }
  // 9. The customer's continuous-use products, after the commit: the list is the operator's to
  // review and saves its own changes; no station waits on it. The sale is recorded whatever
  // happens to the list (a read that fails was reported by the opening routine).
  try {
    if (venda.blnUsoContinuo) {
      xaLista.ReDim(1, 0, 0, 5);
      db::Recordset rs;
      strSql = QStringLiteral("select a.prod_codigo, b.prod_descr, a.cont_qtde_dia, a.cont_qtde_compra, a.cont_dt_compra, "
                              "a.cont_dt_proxima from ") +
               NomeTabela("clientes_continuo") + QStringLiteral(" a inner join ") + NomeTabela("produtos") +
               QStringLiteral(" b on b.prod_codigo = a.prod_codigo where a.cf_docto = ? order by a.cont_dt_compra");
      if (!abretabela(rs, strSql, cnnBanco, 1, {tdbDoctoClien->text()}))
        throw vb::Error(vb::ErrDatabase, QString());
      for (; !rs.Eof(); rs.MoveNext()) {
        const int r = xaLista.AppendRow();
        for (int c = 0; c < 6; ++c) {
          const QVariant v = rs.value(c);
          xaLista(r, c) = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                              ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                              : NuloTexto(v);
        }
      }
      ui::screen().setMousePointer(ui::vbDefault);
      {
        frmVenContinuo continuo(this);
        continuo.lblDocto->setText(tdbDoctoClien->text());
        continuo.lblNome->setText(tdbDescClient->text());
        continuo.datHoje = ui::clock().today();
        ui::modals().exec(continuo);
      }
      ui::screen().setMousePointer(ui::vbHourglass);
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".incluir (uso contínuo)"));
  }
  numeroReservado_ = 0;
  complReservado_.clear();
  if (adoRSVenda.isOpen() && adoRSVenda.RecordCount() > 0) {
    adoRSVenda.MoveLast();
    adoRSVenda.MovePrevious();
  }
  const double autorizacao = venda.wNum_Autor;
  const std::optional<Currency> troco = tdbTroco->dinheiro();
  // The screen cleared for the next sale, from what was read at the start.
  LeiturasProntas prontasTela;
  conferencias.guardaDepois(prontasTela);
  Param::LoteParametros parametrosTela;
  parametrosTela.Le(chavesTela());
  const Param::UsaLote loteTela(parametrosTela);
  Limpar();
  // The cashier counts the change out after the coupon: it stays until the next key.
  if (troco) {
    tdbTroco->setDinheiro(*troco);
    trocoDaVendaGravada_ = true;
  }
  // 13. The authorisation granted.
  if (autorizacao != 0) {
    tdbCodClient->setEnabled(true);
    aviso(QStringLiteral("Número de autorização gerado com sucesso -->  ") + QString::number(qint64(autorizacao)) +
              QChar(10) + QChar(13) + vb::Err().Description,
          "64", kIncTituloFalha);
  }
  // 14-15.
  tdbDataPed->setData(ui::clock().today());
  if (venda.Cupom_NF == QLatin1String("P") || venda.Cupom_NF == QLatin1String("T")) {
    tdbSerieNF->setText(Param::LeParametro(Param::SerieNotaFiscalManual));
    const QString ultimo = Param::LeParametro(Param::UltimaNotaDaSerie(tdbSerieNF->text().trimmed(), intEmpresa), true);
    tdbNF->setTexto(QString::number(qint64(vb::Val(ultimo)) + 1));
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

void frmvenVendasComanda::instalaInclusao(vendas::TransacaoVenda& transacao, bool wAlterar) {
  // 7. A loaded order whose row has disappeared is an internal error, told before the failure.
  if (wAlterar) {
    transacao.ganchos().numeroPedido = [this, proprio = std::move(transacao.ganchos().numeroPedido)](
                                           db::Connection& cn, vendas::VendaDocumento& d, QString& texto) {
      QSqlQuery q = cn.Run(QStringLiteral("select ped_numero from ") + NomeTabela("pedidos") +
                               QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and "
                                              "upper(ped_compl) = ?"),
                           {intEmpresa, intEstab, venda.wPedido, venda.wPedCompl.toUpper()});
      const bool existe = q.next();
      q.finish();
      if (!existe) {
        aviso(QStringLiteral("Erro Interno."), "16", QStringLiteral("Inclusão"));
        throw vb::Error(vb::ErrDatabase, QString());
      }
      return !proprio || proprio(cn, d, texto);
    };
  }
  // The COMUNIX sale request goes out inside the transaction: its mark is committed before.
  venda.marcaComunix = 0;
  if (vb::Val(venda.wCon_Web) == 99 && venda.lngPosConvenio != 0) {
    const comunix::Configuracao& cfg = comunix::estado().cfg;
    convenio::Pendencia p;
    p.autorizador = convenio::kPendComunix;
    p.cartao = comunix::estado().varCartaoComunix.trimmed();
    p.valor = tdbTotal->valorOuZero();
    p.ped_numero = venda.wPedido;
    p.ped_compl = venda.wPedCompl;
    p.arquivo = cfg.pastaRetorno;
    p.pedido = cfg.pastaPedido;
    transacao.marca(p, &venda.marcaComunix,
                    QStringLiteral("Não foi possível registrar o pedido de autorização do COMUNIX antes de enviá-lo. "
                                   "Nada foi enviado ao COMUNIX."));
  }
  // 8 and 10. What the recording took, for the screen and the printing; the card terminal's
  // last document.
  transacao.depois([this](db::Connection& cn, const vendas::VendaDocumento& d, const vendas::RastroVenda&, QString&) {
    impNumero_ = venda.wPedido;
    impCompl_ = venda.wPedCompl.toUpper();
    objFormAtivo = this;
    if (d.notaManual && !d.notaManual->numero.isEmpty()) tdbNF->setTexto(d.notaManual->numero);
    if (d.pagamento.pagtoCartao && !venda.blnOrcamento) {
      tdbDoctoCt->setText(d.pagamento.doctoCartao);
      if (cmbPOS->currentIndex() >= 0) vendas::GravaUltimoDocumentoPOS(cn, d);
    }
    return imprimeAntesDoCupom();
  });
  // 11. The coupon and its undo, then what is printed after it.
  if (!venda.blnOrcamento && venda.Cupom_NF == QLatin1String("C")) {
    vendas::DadosCupomVenda dados{modeloCupom(), CupomFiscal::ModelosComanda(), tdbAjuste->valorOuZero(),
                                  venda.xaEspeciesVenda};
    dados.comprador = comprador_;
    dados.recebido = venda.dblValorRecebido;
    dados.especieConvenio = true;
    vendas::PassoCupom::Instala(transacao, std::move(dados));
  }
  transacao.depois([this](db::Connection&, const vendas::VendaDocumento&, const vendas::RastroVenda&, QString&) {
    imprimeDepoisDoCupom();
    return true;
  });
}

QString frmvenVendasComanda::dadosDaAutorizacao() const {
  const QString fim = QString(QChar(10)) + QChar(13);
  const comunix::Estado& cx = comunix::estado();
  return QStringLiteral("Dados da autorização") + fim + QStringLiteral("wGerouAut: ") + vb::CStr(QVariant(venda.wGerouAut)) +
         fim + QStringLiteral("wCon_Web: ") + venda.wCon_Web + fim + QStringLiteral("wAtz: ") + cx.strAutorizacaoComunix +
         fim + QStringLiteral("wPreco: ") + convenio::CentavosWeb(tdbTotal->valorOuZero()) + fim +
         QStringLiteral("auxCartao: ") + cx.varCartaoComunix + fim;
}

void frmvenVendasComanda::falhaInclusao(const vendas::ResultadoGravacao&, bool wAlterar) {
  GravaLogErro(objectName() + QStringLiteral(".incluir (pedido)"));
  blnImprimeNaInclusao = blnPromissoriaNaInclusao = false;
  // A number reserved by this include is dropped: the next include reserves a new one.
  if (!wAlterar) {
    venda.wPedido = 0;
    venda.wPedCompl.clear();
    numeroReservado_ = 0;
    complReservado_.clear();
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  ProtocoloBotoes::BotoesNavegacao(adoRSVenda);
}

// ---- The undo of an authorisation the failed sale obtained

QList<convenio::AprovacaoGravada> frmvenVendasComanda::aprovacoesDaVenda() const {
  QList<convenio::AprovacaoGravada> l;
  const QString tipo = venda.wCon_Web.trimmed();
  if (tipo == QLatin1String("8")) l.append({convenio::kPendTrnCentre, strNsuTrnCentre});
  // The Funcional confirmation the window received, or the client's last one.
  if (tipo == QLatin1String("5"))
    l.append({convenio::kPendFuncional, venda.wNum_Autor != 0 ? QString::number(qint64(venda.wNum_Autor))
                                                              : funcional::estado().autorizacaoConfirmada});
  // The COMUNIX sale's mark is the frame's own, written for its request inside the recording.
  if (!venda.strAutorizacaoFP.isEmpty()) l.append({convenio::kPendFPopular, venda.strAutorizacaoFP});
  return l;
}

void frmvenVendasComanda::desfazAutorizacao() {
  // Whatever the undo comes to, the marks it leaves are the frame's to let go of, for the next
  // settling.
  // A COMUNIX request never handed over left nothing at the authoriser.
  if (venda.marcaComunix && !venda.wGerouAut) convenio::RetiraPendencia(cnnBanco, std::exchange(venda.marcaComunix, 0));
  const bool comunixCartao = vb::Val(venda.wCon_Web) == 99;
  const comunix::Estado& cx = comunix::estado();
  if (venda.wGerouAut && (!comunixCartao || !cx.strAutorizacaoComunix.isEmpty())) {
    convenio::AutorizacaoVenda a;
    a.ped_total = tdbTotal->valorOuZero();
    if (comunixCartao) {
      a.pos_numero = 99;
      a.ped_cartao = cx.varCartaoComunix;
      a.ped_autorizacao = cx.strAutorizacaoComunix;
    } else {
      a.pos_numero = 1;
      a.ped_autorizacao = QString::number(qint64(venda.wNum_Autor));
      db::Recordset rs;
      strSql = QStringLiteral("select pos_conexao from ") + NomeTabela("pos") +
               QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_numero = ?");
      // A terminal that cannot be read ends the undo (the read reported it).
      if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa, intEstab, venda.lngPosConvenio})) return;
      a.endereco = rs.Eof() ? QString() : NuloTexto(rs.value(0)).trimmed();
    }
    // Named before the undo, which lets its mark go.
    convenio::Pendencia p;
    p.autorizador = comunixCartao ? convenio::kPendComunix : convenio::kConvenioWeb;
    p.autorizacao = a.ped_autorizacao.trimmed();
    p.cartao = a.ped_cartao.trimmed();
    p = aprovacaoDaVenda(p);
    const convenio::ResultadoDesfaz r =
        convenio::DesfazAutorizacao(convenio::Autorizador(), cnnBanco, intEmpresa, intEstab, a);
    if (comunixCartao) {
      if (r.estado == convenio::Desfazimento::Feito) {
        convenio::RetiraPendencia(cnnBanco, std::exchange(venda.marcaComunix, 0));
        convenio::AvisaDesfeita(p, QStringLiteral("Autorização cancelada no convênio (COMUNIX) devido ao erro no pedido!") +
                                       QChar(10) + QChar(13) + QChar(10) + QChar(13) +
                                       QStringLiteral("Número da autorização do cancelamento ==> ") + r.autorizacao,
                                QStringLiteral("Cancelamento"));
      } else {
        const QString motivo = r.estado == convenio::Desfazimento::Recusado ? QStringLiteral("o COMUNIX recusou o cancelamento")
                               : r.estado == convenio::Desfazimento::Inativo
                                   ? QStringLiteral("o COMUNIX não respondeu à verificação de atividade")
                                   : QStringLiteral("o cancelamento não teve resposta");
        convenio::AvisaPendente(p, motivo, QStringLiteral("Não foi possível realizar o cancelamento no Comunix"),
                                kIncTituloFalha);
      }
    } else if (r.estado == convenio::Desfazimento::Feito) {
      convenio::AvisaDesfeita(p);
    } else {
      const bool recusado = r.estado == convenio::Desfazimento::Recusado;
      convenio::AvisaPendente(p, recusado ? QStringLiteral("o convênio recusou o cancelamento")
                                          : QStringLiteral("o cancelamento não teve resposta"),
                              (recusado ? r.mensagem : r.erro) + QChar(13) +
                                  QStringLiteral("ATENÇÃO !!! Autorização gerada porém não foi possível o cancelamento da mesma."),
                              QStringLiteral("Gera Autorização"));
    }
  }
  // The Funcional authorisation confirmed for this sale.
  if (venda.wCon_Web.trimmed() == QLatin1String("5") && venda.wNum_Autor != 0) {
    const funcional::Estado& fc = funcional::estado();
    convenio::Pendencia p;
    p.autorizador = convenio::kPendFuncional;
    p.autorizacao = fc.autorizacaoConfirmada.isEmpty() ? QString::number(qint64(venda.wNum_Autor)) : fc.autorizacaoConfirmada;
    p.nsu = fc.sequencialConfirmado;
    p.cartao = fc.wNumCartao;
    p = aprovacaoDaVenda(p);
    if (funcional::CancelaAutorizacao())
      convenio::AvisaDesfeita(p);
    else
      convenio::AvisaPendente(p, QStringLiteral("o seu cancelamento não foi aceito"), {}, QStringLiteral("Gera Autorização"));
  }
  // The government programme's authorisation: reversed now, or, when the programme did not
  // cancel it, its mark is left to the next start of a sale. Either way it is no longer this
  // sale's, so the sale's programme items cannot be recorded again.
  if (!venda.strAutorizacaoFP.isEmpty()) {
    convenio::Pendencia p;
    p.autorizador = convenio::kPendFPopular;
    p.autorizacao = FarmaciaPopular::DataSusGuardado(std::exchange(venda.strAutorizacaoFP, QString()));
    p = aprovacaoDaVenda(p);
    venda.blnAutorizacaoFPDesfeita = true;
    if (FarmaciaPopular::EstornaAutorizacao(p.autorizacao, p)) convenio::AvisaDesfeita(p, {}, QStringLiteral("Farmácia Popular"));
  }
  // The laboratory programme's approved sale: its amount is the programme's.
  if (venda.wCon_Web.trimmed() == QLatin1String("8") && !strNsuTrnCentre.isEmpty()) {
    convenio::Pendencia p;
    p.ped_numero = venda.wPedido;
    p.ped_compl = venda.wPedCompl;
    TrnCentre::DesfazVenda(strNsuTrnCentre, p);
  }
}

convenio::Pendencia frmvenVendasComanda::aprovacaoDaVenda(convenio::Pendencia p) const {
  p.ped_numero = venda.wPedido;
  p.ped_compl = venda.wPedCompl;
  p = convenio::AprovacaoEmJogo(cnnBanco, p);
  if (p.valor.isZero()) p.valor = tdbTotal->valorOuZero();
  return p;
}

// ---- Stage 3: printing and notices inside the transaction

void frmvenVendasComanda::perguntasInclusao() {
  auto pergunta = [](const QString& texto, const QString& titulo) {
    aviso(texto, "36", titulo);
    return strResposta == QLatin1String("6");
  };
  imprimeComprovante_ = imprimePromissoria_ = false;
  imprimeProtocolo_ = Param::LeParametro(Param::ImprimeProtocoloEntrega) == QLatin1String("S");
  if (venda.blnOrcamento) {
    imprimeComprovante_ = blnComprovanteOrcamento && pergunta(QStringLiteral("Imprime o Comprovante?"), QStringLiteral("Venda"));
    return;
  }
  if (venda.Cupom_NF == QLatin1String("P") || venda.Cupom_NF == QLatin1String("T"))
    imprimeComprovante_ = pergunta(QStringLiteral("Imprime o Comprovante?"), QStringLiteral("Venda"));
  imprimePromissoria_ = Param::LeParametro(Param::EmiteNotaPromissoria) == QLatin1String("S") &&
                        pergunta(QStringLiteral("Imprime a nota promissória?"), QStringLiteral("Rezeza"));
  // The coupon's buyer question (and its document dialog), from the buyer the order row will hold;
  // none for a sale that has no coupon to print.
  comprador_.reset();
  if (venda.Cupom_NF == QLatin1String("C")) {
    const vendas::VendaDocumento doc = Comanda::MontaDocumentoComanda(venda, telaComanda(), false, false, false);
    if (CupomFiscal::TemCupom(doc.total)) {
      const vendas::CompradorGravado c = vendas::CompradorDoDocumento(doc);
      comprador_ = CupomFiscal::PerguntaComprador(modeloCupom(), CupomFiscal::ModelosComanda(), c.cf_docto, c.ped_cnpj,
                                                  c.ped_cliente);
    }
  }
}

QString frmvenVendasComanda::modeloCupom() const {
  const QString estacao =
      Param::LeParametro(Param::VariosModelosImpressora, true) == QLatin1String("N") ? QStringLiteral("GERAL") : strEstacao;
  return LeParametro(6, QStringLiteral("08"), false, estacao).trimmed().toUpper();
}

bool frmvenVendasComanda::imprimeAntesDoCupom() {
  if (venda.blnOrcamento) {
    if (imprimeComprovante_) imprimeComprovante();
    return true;
  }
  blnPromissoriaNaInclusao = true;
  if (venda.Cupom_NF == QLatin1String("P") || venda.Cupom_NF == QLatin1String("T")) {
    vendas::AvancaUltimaNota(Param::UltimaNotaDaSerie(tdbSerieNF->text(), intEmpresa), qint64(vb::Val(tdbNF->valor())));
    tdbNF->setTexto(QString::number(qint64(vb::Val(tdbNF->valor())) + 1));
    if (imprimeComprovante_) {
      imprimeComprovante();
      imprimeProtocolo();
    }
  }
  return true;
}

void frmvenVendasComanda::imprimeComprovante() {
  blnImprimeNaInclusao = true;
  ImpMat();
  blnImprimeNaInclusao = false;
}

void frmvenVendasComanda::imprimeProtocolo() {
  if (imprimeProtocolo_)
    ImpPedOrc::ImprimeProtocoloEntrega(int(impNumero_), impCompl_, ImpressoraTexto(8, strEstacao));
}

void frmvenVendasComanda::imprimeDepoisDoCupom() {
  if (venda.blnOrcamento) return;
  if (venda.Cupom_NF == QLatin1String("C")) imprimeProtocolo();
  // The invoice number told to the agreement card's web service.
  if (vb::Val(venda.wCon_Web) != 99 && venda.wGerouAut) {
    QString endereco;
    {
      QSqlQuery q = cnnBanco.Run(QStringLiteral("select pos_conexao from ") + NomeTabela("pos") +
                                     QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_numero = ?"),
                                 {intEmpresa, intEstab, venda.lngPosConvenio});
      if (q.next()) endereco = NuloTexto(q.value(0)).trimmed();
    }
    qint64 nota = impNumero_;
    if (venda.Cupom_NF == QLatin1String("C")) {
      QSqlQuery q = cnnBanco.Run(QStringLiteral("select ped_numcf from ") + NomeTabela("pedidos") +
                                     QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?"),
                                 {intEmpresa, intEstab, impNumero_, impCompl_});
      nota = q.next() ? qint64(vb::Val(NuloTexto(q.value(0)))) : 0;
    }
    const QString chave = QStringLiteral("91") + QString::number(intEmpresa) + QString::number(intEstab);
    QString receita = QStringLiteral("N");
    if (LeParametro(6, chave, false, QString()).trimmed() == QLatin1String("S")) {
      auto* r = qobject_cast<frmVenReceita*>(Formularios::Carregada(QStringLiteral("frmVenReceita")));
      receita = r && !r->wCRM_receita.isEmpty() ? QStringLiteral("S") : QStringLiteral("N");
    }
    const QString numero = QString::number(qint64(venda.wNum_Autor));
    QString erro;
    const auto resposta = convenio::Autorizador().InformaNF(endereco, numero.left(qMax(0, int(numero.size()) - 2)),
                                                            QStringLiteral("%1").arg(nota, 6, 10, QLatin1Char('0')), receita, &erro);
    const QString texto = resposta ? *resposta : (erro.isEmpty() ? QStringLiteral("Sem resposta do serviço.") : erro);
    if (!resposta || !resposta->isEmpty())
      aviso(QStringLiteral("Problemas na hora de informar o número da NF ao convênio.") + QChar(13) +
                QStringLiteral("Favor realizar a operação posteriormente.") + QChar(13) + texto,
            "16", QStringLiteral("Gera Autorização"));
  }
  // The promissory notes.
  if (imprimePromissoria_) ImpProm();
  blnPromissoriaNaInclusao = false;
}

// ---- Receipt and promissory notes

namespace {

// A print that failed outside the document's own trap (the printer choice, a parameter that
// could not be read): logged and told, so the cashier does not take it for printed. The
// order is not touched; inside the include the sale goes on to its commit.
void impAvisaFalha(const QString& local, const std::exception& e, const QString& titulo) {
  vb::Err().Set(e);
  const QString descricao = vb::Err().Description;
  try {
    GravaLogErro(local);
  } catch (const std::exception&) {
    // a log that cannot be written does not hide the message
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  strMensagem = QStringLiteral("Ocorreu um erro na impressão. Não é possível prosseguir!") + QChar(13) + descricao;
  strBotoes = QStringLiteral("16");
  strTitulo = titulo;
  Mensagem();
}

}  // namespace

void frmvenVendasComanda::ImpMat() {
  if (!blnImprimeNaInclusao) {
    // Outside the recording: the reprint window, over this screen.
    objFormAtivo = this;
    if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenVendasComandaReImp"))) Formularios::MostraModal(w);
    return;
  }
  const QString titulo = QStringLiteral("imprimi comprovante ");
  if (impNumero_ == 0) {
    aviso(QStringLiteral("Você deve selecionar um registro Antes de Imprimir"), "48", titulo);
    return;
  }
  bool notas = false;
  try {
    ImpPedOrc::ImprimePedido(int(impNumero_), impCompl_, ImpressoraTexto(8, strEstacao), 2, false);
    notas = !blnPromissoriaNaInclusao && Param::LeParametro(Param::EmiteNotaPromissoria) == QLatin1String("S");
  } catch (const std::exception& e) {
    impAvisaFalha(objectName() + QStringLiteral(".ImpMat"), e, titulo);
    return;
  }
  if (!notas) return;
  aviso(QStringLiteral("Imprime a nota promissória?"), "36", QStringLiteral("Rezeza"));
  if (strResposta == QLatin1String("6")) ImpProm();
}

void frmvenVendasComanda::ImpProm() {
  const QString titulo = QStringLiteral("imprimi Duplicatas ");
  if (impNumero_ == 0) {
    aviso(QStringLiteral("Você de ve selecionar um registro Antes de Imprimir"), "48", titulo);
    return;
  }
  try {
    ImpPedOrc::ImprimePromissorias(int(impNumero_), impCompl_, ImpressoraTexto(9, strEstacao));
  } catch (const std::exception& e) {
    impAvisaFalha(objectName() + QStringLiteral(".ImpProm"), e, titulo);
  }
}
