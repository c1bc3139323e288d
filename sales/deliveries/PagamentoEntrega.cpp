#include "sales/deliveries/PagamentoEntrega.h"

#include "sales/posting/StatusPedido.h"

#include "common/FuncoesDiv.h"
#include "common/regras/Regras_Caixa.h"
#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoFinanceiro.h"

#include <QSet>

namespace entregas {

QString HistoricoBaixa(const QString& parametro, qint64 ped_numero, const QString& ped_compl, const QString& parte) {
  QString h = parametro.trimmed().toUpper();
  if (h.isEmpty()) h = QStringLiteral("BAIXA");
  const QString pedido =
      (FuncoesDiv::ZerosEsquerda(ped_numero, 6) + QStringLiteral("/") + ped_compl.toUpper()).trimmed();
  return (h + QStringLiteral(" - ") + pedido + QStringLiteral(" - ") + parte).left(50);
}

std::optional<QString> ConfereCaixa(db::Connection& cn, short empresa, const QString& login, const QDate& hoje) {
  const auto caixa = Regras_Caixa::LeCaixaDaVenda(cn, empresa, login, hoje);
  if (!caixa) return std::nullopt;
  if (caixa->aberto) return QString();
  if (caixa->outrosAbertos.isEmpty())
    return QStringLiteral("Atenção!! O caixa ainda não foi aberto! Não é possível continuar.");
  return QStringLiteral("Atenção!! Data de movimento atual diferente da data de movimento do caixa!\n\n") +
         Regras_Caixa::CaixaDeOutroDia(*caixa, QStringLiteral("A entrega"), QStringLiteral("confirme a entrega de novo"));
}

bool GravaPagamentoEntrega(db::Connection& cn, const BaixaEntrega& b, QStringList* quitadas) {
  const ChaveEntrega& k = b.chave;
  const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl};
  const QString ondePedido = QStringLiteral(" emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");

  db::Recordset pedido;
  if (!FuncoesDiv::abretabela(pedido,
                              QStringLiteral("select rec_docto, cf_docto, ped_status from") +
                                  FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) + QStringLiteral("where") +
                                  ondePedido,
                              cn, 1, chave))
    return false;
  const QString docto_pedido =
      pedido.Eof() ? QString() : FuncoesDiv::NuloTexto(pedido.value(QStringLiteral("rec_docto"))).trimmed();
  const QString cf_docto = pedido.Eof() ? QString() : FuncoesDiv::NuloTexto(pedido.value(QStringLiteral("cf_docto")));
  const bool cancelada =
      pedido.Eof() ||
      int(vb::Val(FuncoesDiv::NuloTexto(pedido.value(QStringLiteral("ped_status"))))) == vendas::kStatusCancelado;
  pedido.Close();
  // A sale cancelled (or gone) meanwhile has no titles left to settle: told in words.
  if (cancelada)
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A venda do pedido Nº. %1 foi cancelada: a entrega não pode ser "
                                                       "finalizada. Cancele a entrega no Controle de Entregas.")
                                            .arg(k.ped_numero));
  bool baixaTitulo = false;
  for (const ParcelaEntrega& p : b.parcelas)
    baixaTitulo = baixaTitulo || (p.condicao != p.condicaoCarregada && p.condicao == vendas::kParcelaCaixa);
  // The customer title the sale recorded, by the order's key; an order row that names its title
  // (written by another program of the suite) is read as it stands, numbered as its plan.
  vendas::TituloVenda titulo = vendas::TituloDaVenda(cn, {k.emp_codigo, k.est_codigo, k.ped_numero, k.ped_compl});
  if (titulo.rec_docto.isEmpty() && !docto_pedido.isEmpty()) titulo.rec_docto = docto_pedido;
  const QString& rec_docto = titulo.rec_docto;
  if (baixaTitulo && rec_docto.isEmpty())
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A venda do pedido Nº. %1 não tem título no Contas a Receber: a "
                                                       "entrega não pode ser finalizada com parcelas recebidas.")
                                            .arg(k.ped_numero));

  const QDate hoje = ui::clock().today();
  vendas::VendaDocumento doc;
  doc.chave = {k.emp_codigo, k.est_codigo, k.ped_numero, k.ped_compl};
  doc.dataVenda = hoje;
  doc.login = b.login;
  doc.cf_docto = cf_docto;
  doc.pagamento.valorRecebido = b.valorReceber;
  doc.pagamento.especies = b.especies;
  vendas::EstadoGravacao e;
  // The movement sequence of the company, day and user, under the mov_finan lock.
  const qint64 seq = b.valorReceber.sign() > 0 ? vendas::SequenciaMovimento(cn, doc, e) : 0;

  // The instalments whose condition changed, and of them those received at the door, in their
  // order: each step written for all of them at once.
  QVector<const ParcelaEntrega*> mudadas, recebidas;
  for (const ParcelaEntrega& p : b.parcelas) {
    if (p.condicao == p.condicaoCarregada) continue;
    mudadas << &p;
    if (p.condicao == vendas::kParcelaCaixa) recebidas << &p;
  }
  const QVector<db::BatchUpdate::Column> chaveParcela{{QStringLiteral("emp_codigo"), QStringLiteral("integer")},
                                                      {QStringLiteral("est_codigo"), QStringLiteral("integer")},
                                                      {QStringLiteral("ped_numero"), QStringLiteral("integer")},
                                                      {QStringLiteral("ped_compl"), QStringLiteral("varchar")},
                                                      {QStringLiteral("parc_numero"), QStringLiteral("integer")}};
  db::BatchUpdate condicoes(cn, FuncoesDiv::NomeTabela(QStringLiteral("pedidos_parcelas")),
                            QStringLiteral("parc_condicao = :condicao"), chaveParcela,
                            {{QStringLiteral("condicao"), QStringLiteral("varchar")}});
  for (const ParcelaEntrega* p : mudadas) condicoes.add(chave + QVariantList{p->numero, p->condicao});
  condicoes.run();

  // Only an open instalment is settled here; the rows stay locked to the commit.
  auto rdParcela = [&](const ParcelaEntrega* p) { return titulo.rd_parcela.value(p->numero, p->numero); };
  db::BatchUpdate saldos(cn, FuncoesDiv::NomeTabela(QStringLiteral("receber_detalhe")),
                         QStringLiteral("rd_saldo = 0, dat_alteracao = :hoje"),
                         {{QStringLiteral("emp_codigo"), QStringLiteral("integer")},
                          {QStringLiteral("rec_docto"), QStringLiteral("varchar")},
                          {QStringLiteral("rd_parcela"), QStringLiteral("integer")}},
                         {{QStringLiteral("hoje"), QStringLiteral("timestamp")}}, {QStringLiteral("rd_parcela")},
                         QStringLiteral("rd_saldo is null or rd_saldo <> 0"));
  for (const ParcelaEntrega* p : recebidas) saldos.add({int(k.emp_codigo), rec_docto, rdParcela(p), hoje});
  const QVector<QVariantList> baixadas = saldos.run();
  // Of those not settled now, the ones the title holds (settled at the office), read together.
  QVariantList naoBaixadas;
  for (qsizetype i = 0; i < recebidas.size(); ++i)
    if (baixadas.value(i).isEmpty()) naoBaixadas << rdParcela(recebidas[i]);
  QSet<int> noTitulo;
  for (const QVariantList& parte : db::PartesEmLista(cn, naoBaixadas)) {
    QVariantList params{int(k.emp_codigo), rec_docto};
    const QString lista = db::EmLista(cn, QStringLiteral("rd_parcela"), parte, QStringLiteral("integer"), params);
    QSqlQuery r = cn.Run(QStringLiteral("select rd_parcela from") + FuncoesDiv::NomeTabela(QStringLiteral("receber_detalhe")) +
                             QStringLiteral("where emp_codigo = ? and rec_docto = ? and ") + lista,
                         params);
    while (r.next()) noTitulo.insert(vendas::financeiro::Coluna(cn, r, 0).toInt());
  }
  QVector<vendas::BaixaParcela> baixas;
  for (qsizetype i = 0; i < recebidas.size(); ++i) {
    const ParcelaEntrega& p = *recebidas[i];
    const int rd_parcela = rdParcela(&p);
    if (baixadas.value(i).isEmpty()) {
      // An instalment the title does not hold would be booked as received and stay open.
      if (!noTitulo.contains(rd_parcela))
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("A parcela %1 do pedido Nº. %2 não está no título %3 do Contas a "
                                                           "Receber: a entrega não pode ser finalizada.")
                                                .arg(p.numero)
                                                .arg(k.ped_numero)
                                                .arg(rec_docto));
      // Settled at the office since the window was filled: the money is not the drawer's.
      doc.pagamento.valorRecebido -= p.valor;
      if (quitadas)
        *quitadas << QStringLiteral("A parcela %1 (%2) do pedido Nº. %3 já estava quitada no Contas a Receber e não "
                                    "foi recebida de novo na entrega.")
                         .arg(p.numero)
                         .arg(vb::Format(p.valor, QStringLiteral("#,##0.00")))
                         .arg(k.ped_numero);
      continue;
    }
    baixas.push_back({rd_parcela, p.valor, seq});
  }
  if (!baixas.isEmpty())
    vendas::GravaBaixas(cn, k.emp_codigo, rec_docto, hoje, baixas,
                        FuncoesDiv::LeParametro(4, QStringLiteral("410"), false, QString()).toUpper(), b.login);
  if (doc.pagamento.valorRecebido.sign() <= 0) return true;

  cn.Execute(QStringLiteral("update") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                 QStringLiteral("set movto_seq = ? where") + ondePedido,
             QVariantList{seq} + chave);

  // The customer's nickname, or name, for the split row's history.
  QSqlQuery q = cn.Run(QStringLiteral("select cf_apelido, cf_nome from") +
                           FuncoesDiv::NomeTabela(QStringLiteral("clifor")) + QStringLiteral("where cf_docto = ?"),
                       {cf_docto});
  QString parte;
  if (q.next()) {
    const QVariant apelido = vendas::financeiro::Coluna(cn, q, 0);
    parte = vendas::financeiro::SemValor(apelido) ? vendas::financeiro::Coluna(cn, q, 1).toString()
                                                   : apelido.toString();
  }
  q.finish();

  vendas::PerfilVenda perfil = vendas::PerfilVenda::Balcao();
  // Bound as numbers; a parameter that holds no number fails the finish (and its batch).
  perfil.rateioCaixa = vendas::PerfilVenda::RateioFixo{
      vendas::financeiro::Codigo(6, QStringLiteral("21"), QStringLiteral("(VENDAS) Código da Conta Contábil para VENDAS")),
      vendas::financeiro::Codigo(6, QStringLiteral("22"), QStringLiteral("Código do Centro de Custos para VENDAS")),
      HistoricoBaixa(FuncoesDiv::LeParametro(4, QStringLiteral("412"), false, QString()), k.ped_numero, k.ped_compl,
                     parte)};
  perfil.especiesMeioPar = true;
  // The operation code: the leading number of 6/"76".
  doc.pagamento.odc_num = qint64(vb::Val(FuncoesDiv::LeParametro(6, QStringLiteral("76"), false, QString())));
  vendas::RastroVenda rastro;
  vendas::GravaCaixa(cn, doc, perfil, e, rastro);
  return true;
}

}  // namespace entregas
