#include "sales/notadiversa/NotaDiversa.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/ParamChaves.h"
#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/Travas.h"

#include <QSet>
#include <QSqlQuery>

using namespace FuncoesDiv;

namespace NotaDiversa {

namespace {

Currency ndCem(Currency a, Currency b) { return a * b / 100; }

QVariant ndData(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

QVariant ndValor(Currency c) { return QVariant::fromValue(c); }

}  // namespace

std::optional<Recusa> ConsisteNota(const Tela& t) {
  MensagemStatus(QStringLiteral("Consistindo número do pedido..."));
  if (vb::Val(t.numero) == 0) return Recusa{QStringLiteral("O número do pedido deve ser diferente de zero!"), Campo::Numero, -1};
  MensagemStatus(QStringLiteral("Consistindo complemento..."));
  if (t.serie.trimmed().isEmpty())
    return Recusa{QStringLiteral("O complemento do número do pedido deve estar preenchido!"), Campo::Serie, -1};
  MensagemStatus(QStringLiteral("Consistindo cliente..."));
  if (t.docto.trimmed().isEmpty()) return Recusa{QStringLiteral("Selecione o cliente!"), Campo::Cliente, 0};
  MensagemStatus(QStringLiteral("Consistindo natureza da operação..."));
  if (!t.natureza) return Recusa{QStringLiteral("Selecione a natureza da operação fiscal!"), Campo::Natureza, 0};
  MensagemStatus(QStringLiteral("Consistindo itens..."));
  if (t.itens < 1) return Recusa{QStringLiteral("Adicione ao menos um item ao pedido!"), Campo::Codigo, 1};
  return std::nullopt;
}

Param::ParamKey ChaveUltimaNota(short empresa, const QString& serie) {
  return Param::ParamKey::Composta(6, {"4", int(empresa), serie});
}

std::optional<qint64> ProximoNumero(const QString& ultimo) {
  const QString t = ultimo.trimmed();
  if (t.isEmpty()) return 1;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n + 1;
}

void Mudou(RegrasVenda::Campos& c, const QString& campo) {
  const bool peso = c.marcado(QStringLiteral("chkPeso"));
  auto v = [&c](const char* n) { return c.valor(QString::fromLatin1(n)); };
  auto d = [&c](const char* n, Currency x) { c.define(QString::fromLatin1(n), x); };
  if (campo == QLatin1String("tdbVlUnit")) {
    d("tdbSubProd", v("tdbVlUnit") * v(peso ? "tdbPeso" : "tdbQtde"));
  } else if (campo == QLatin1String("tdbQtde")) {
    const Currency q = v("tdbQtde");
    if (!peso) d("tdbSubProd", v("tdbVlUnit") * q);
    d("tdbPeso", c.unitario(QStringLiteral("tdbPeso")) * q);
    d("tdbBruto", c.unitario(QStringLiteral("tdbBruto")) * q);
  } else if (campo == QLatin1String("tdbPeso")) {
    if (peso) d("tdbSubProd", v("tdbVlUnit") * v("tdbPeso"));
    d("tdbBruto", v("tdbPeso"));
  } else if (campo == QLatin1String("tdbSubProd") || campo == QLatin1String("tdbAjusteProd")) {
    d("tdbTotalProd", v("tdbSubProd") + v("tdbAjusteProd"));
  } else if (campo == QLatin1String("tdbTotalProd")) {
    d("tdbPBICMS", v("tdbTotalProd"));
  } else if (campo == QLatin1String("tdbPBICMS")) {
    d("tdbPVICMS", ndCem(v("tdbPBICMS"), v("tdbPAICMS")));
    d("tdbPVIPI", ndCem(v("tdbPBICMS"), v("tdbPAIPI")));
    d("tdbPVISS", ndCem(v("tdbPBICMS"), v("tdbPAISS")));
  } else if (campo == QLatin1String("tdbPAICMS")) {
    d("tdbPVICMS", ndCem(v("tdbPBICMS"), v("tdbPAICMS")));
  } else if (campo == QLatin1String("tdbPAIPI")) {
    d("tdbPVIPI", ndCem(v("tdbPBICMS"), v("tdbPAIPI")));
  } else if (campo == QLatin1String("tdbPAISS")) {
    d("tdbPVISS", ndCem(v("tdbPBICMS"), v("tdbPAISS")));
  } else if (campo == QLatin1String("tdbSubtotal")) {
    // A zero adjustment already zero still gives the total of the new subtotal.
    const bool jaZero = v("tdbAjuste").isZero();
    d("tdbAjuste", Currency());
    if (jaZero) NotaDiversa::Mudou(c, QStringLiteral("tdbAjuste"));
    c.rotulos(QStringLiteral("lblSubtotal"),
              QStringLiteral("Subtotal: ") + c.moeda() + QLatin1Char(' ') +
                  vb::Format(ndValor(v("tdbSubtotal")), QStringLiteral("###,###,##0.00")));
  } else if (campo == QLatin1String("tdbAjuste")) {
    const Currency antes = v("tdbTotal");
    d("tdbTotal", v("tdbSubtotal") + v("tdbAjuste"));
    if (antes == v("tdbTotal")) NotaDiversa::Mudou(c, QStringLiteral("tdbTotal"));
  } else if (campo == QLatin1String("tdbTotal")) {
    c.rotulos(QStringLiteral("lblTotal"), QStringLiteral("Total: ") + c.moeda() + QLatin1Char(' ') +
                                              vb::Format(ndValor(v("tdbTotal")), QStringLiteral("###,###,##0.00")));
  }
}

Currency Armazenado(const QVariant& celula, int casas) {
  return RegrasVenda::Num(celula).round(casas, vb::Rounding::HalfAwayFromZero);
}

Linha LeLinha(const xarray::XArray& a, int r) {
  Linha l;
  l.item = int(vb::Val(a(r, 0).toString()));
  l.produto = a(r, 1).toString().toUpper();
  Currency* dinheiro[] = {&l.vlunit, nullptr, nullptr, &l.subtotal, &l.difer, &l.total, &l.base,
                          &l.aicms, &l.vicms, &l.aipi, &l.vipi, &l.aiss, &l.viss};
  for (int i = 0; i < 13; ++i)
    if (dinheiro[i]) *dinheiro[i] = Armazenado(a(r, 3 + i), 2);
  l.qtde = Armazenado(a(r, 4), 3);
  l.peso = Armazenado(a(r, 5), 3);
  l.bruto = Armazenado(a(r, 16), 3);
  l.unidade = a(r, 17).toString();
  return l;
}

void Setrecord(db::Connection& cn, const Nota& n, bool novo) {
  MensagemStatus(QStringLiteral("Incluindo dados..."));
  // The driver and the vehicle are read from the chosen entries; none chosen cannot be stored.
  if (!n.motorista || !n.veiculo) throw vb::Error(94, QStringLiteral("Uso inválido de Nulo"));
  MensagemStatus(QStringLiteral("Incluindo itens..."));
  const QVariantList chave{int(n.empresa), n.numero, n.serie};
  const QString tabela = NomeTabela("nf_diversas_itens");
  // The item numbers stored read at once; each line then updates its stored row or inserts a
  // new one, and the stored numbers no longer on the invoice go, so the lines add up to the
  // subtotal: a statement each for all the lines, whatever their number.
  QSet<int> armazenados;
  {
    QSqlQuery q = cn.Run(QStringLiteral("select item_numero from ") + tabela +
                             QStringLiteral(" where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?"),
                         chave);
    while (q.next()) armazenados.insert(q.value(0).toInt());
  }
  static const char* const kColunas[] = {"prod_codigo", "item_vlunit",  "item_qtde",  "item_peso",  "item_subtotal",
                                         "item_difer",  "item_total",   "item_base",  "item_aicms", "item_vicms",
                                         "item_aipi",   "item_vipi",    "item_aiss",  "item_viss",  "item_bruto",
                                         "item_unidade"};
  const QVector<db::BatchUpdate::Column> chaves{
      {"emp_codigo", "integer"}, {"nfd_numero", "integer"}, {"nfd_serie", "varchar"}, {"item_numero", "integer"}};
  QStringList colunas{"emp_codigo", "nfd_numero", "nfd_serie", "item_numero"}, atribuicoes;
  QVector<db::BatchUpdate::Column> valoresLinha;
  for (const char* c : kColunas) {
    const QString nome = QString::fromLatin1(c);
    colunas << nome;
    atribuicoes << nome + QStringLiteral(" = :") + nome;
    const bool texto = nome == QLatin1String("prod_codigo") || nome == QLatin1String("item_unidade");
    valoresLinha.push_back({nome, texto ? QStringLiteral("varchar") : QStringLiteral("numeric")});
  }
  db::BatchUpdate mudadas(cn, tabela, atribuicoes.join(QStringLiteral(", ")), chaves, valoresLinha);
  gravacao::InsercaoEmLote novas(QStringLiteral("nf_diversas_itens"));
  QSet<int> itens;
  for (const Linha& l : n.linhas) {
    const QVariantList linha = chave + QVariantList{l.item, l.produto, ndValor(l.vlunit), ndValor(l.qtde), ndValor(l.peso),
                                                    ndValor(l.subtotal), ndValor(l.difer), ndValor(l.total), ndValor(l.base),
                                                    ndValor(l.aicms), ndValor(l.vicms), ndValor(l.aipi), ndValor(l.vipi),
                                                    ndValor(l.aiss), ndValor(l.viss), ndValor(l.bruto), l.unidade};
    // An item number given again rewrites the row of its first line, as a stored one.
    if (armazenados.contains(l.item) || itens.contains(l.item)) mudadas.add(linha);
    else novas.add(colunas, linha);
    itens.insert(l.item);
  }
  novas.grava(cn);
  mudadas.run();
  db::BatchUpdate retiradas(cn, tabela, {}, chaves);
  for (int item : std::as_const(armazenados))
    if (!itens.contains(item)) retiradas.add(chave + QVariantList{item});
  retiradas.run();
  const QVariantList cabecalho{n.docto, ndValor(n.total), n.natoper, n.nocomp, ndValor(n.subtotal), ndValor(n.difer),
                               n.login, *n.motorista, *n.veiculo, ndData(n.emissao), ndData(n.entrega)};
  if (novo) {
    cn.Execute(QStringLiteral("insert into ") + NomeTabela("nf_diversas") +
                   QStringLiteral(" (emp_codigo, nfd_numero, nfd_serie, cf_docto, nfd_total, nfd_natoper, nfd_nocomp, "
                                  "nfd_subtotal, nfd_difer, login_id, mot_codigo, veic_codigo, nfd_emissao, nfd_entrega) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               chave + cabecalho);
  } else if (cn.Execute(QStringLiteral("update ") + NomeTabela("nf_diversas") +
                            QStringLiteral(" set cf_docto = ?, nfd_total = ?, nfd_natoper = ?, nfd_nocomp = ?, "
                                           "nfd_subtotal = ?, nfd_difer = ?, login_id = ?, mot_codigo = ?, veic_codigo = ?, "
                                           "nfd_emissao = ?, nfd_entrega = ? "
                                           "where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?"),
                        cabecalho + chave) == 0) {
    throw vb::Error(3021, QStringLiteral("A nota fiscal não existe mais."));
  }
}

namespace {

QString ndTransacao(db::Connection& cn, const std::function<void()>& passos) {
  const int nivel = cn.transactionLevel();
  QString erro;
  try {
    cn.BeginTrans();
    passos();
    cn.CommitTrans();
    return {};
  } catch (const vb::Error& e) {
    erro = e.description();
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  // The first failure is the one reported; undoing what is still open adds none.
  try {
    if (cn.transactionLevel() > nivel) cn.RollbackTrans();
  } catch (const std::exception&) {
  }
  return erro.isEmpty() ? QStringLiteral("Erro no banco de dados.") : erro;
}

}  // namespace

QString Inclui(db::Connection& cn, const Nota& n) {
  return ndTransacao(cn, [&] {
    // Number and series checked again under the lock of the last number's row, the one the
    // sales with a manual invoice take (the row may be theirs too): another station may have
    // recorded them since the window checked.
    const QString linha = ChaveUltimaNota(n.empresa, n.serie).codigo();
    vendas::TravasVenda serie;
    serie.ultimaNota(linha);
    serie.trava(cn);
    QSqlQuery q = cn.Run(QStringLiteral("select count(*) from ") + NomeTabela("nf_diversas") +
                             QStringLiteral(" where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?"),
                         {int(n.empresa), n.numero, n.serie});
    bool tomado = q.next() && q.value(0).toLongLong() > 0;
    q.finish();
    // Where the row is also another company and series' (of these invoices, or of the manual
    // invoices of the sales), their numbers are taken too.
    for (const bool diversas : {true, false})
      for (const auto& [empresa, outra] : vendas::SeriesDaLinha(linha, diversas)) {
        if (tomado) break;
        if (diversas && empresa == n.empresa && outra == n.serie) continue;
        QSqlQuery p = diversas ? cn.Run(QStringLiteral("select count(*) from ") + NomeTabela("nf_diversas") +
                                            QStringLiteral(" where emp_codigo = ? and upper(nfd_serie) = ? and nfd_numero = ?"),
                                        {int(empresa), outra.toUpper(), n.numero})
                               : cn.Run(QStringLiteral("select count(*) from ") + NomeTabela("pedidos") +
                                            QStringLiteral(" where emp_codigo = ? and upper(ped_serienf) = ? and ped_nf = ?"),
                                        {int(empresa), outra.toUpper(), n.numero});
        tomado = p.next() && p.value(0).toLongLong() > 0;
      }
    if (tomado) throw vb::Error(vb::ErrDatabase, QStringLiteral("Já existe um pedido com esse número e complemento!"));
    Setrecord(cn, n, true);
    vendas::AvancaUltimaNota(ChaveUltimaNota(n.empresa, n.serie), n.numero);
  });
}

QString Altera(db::Connection& cn, const Nota& n) {
  return ndTransacao(cn, [&] { Setrecord(cn, n, false); });
}

QString Exclui(db::Connection& cn, short empresa, qint64 numero, const QString& serie) {
  return ndTransacao(cn, [&] {
    const QVariantList chave{int(empresa), numero, serie};
    const QString onde = QStringLiteral(" where emp_codigo = ? and nfd_numero = ? and nfd_serie = ?");
    cn.Execute(QStringLiteral("delete from ") + NomeTabela("nf_diversas_itens") + onde, chave);
    cn.Execute(QStringLiteral("delete from ") + NomeTabela("nf_diversas") + onde, chave);
  });
}

}  // namespace NotaDiversa
