#include "reports/abc/CurvaAbc.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Alocador.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Math.h"
#include "reports/DesenhoVendas.h"

#include <QHash>
#include <QSqlQuery>
#include <vector>

using namespace FuncoesDiv;

namespace CurvaAbc {

namespace {

// The counted sales of a period over pedidos a and nat_operacao c, of one seller when given.
QString vendasAbc(const QString& ini, const QString& fin, std::optional<int> vendedor, QVariantList& valores) {
  relatorios::CondicaoVenda c;
  c.pedidos = QStringLiteral("a");
  c.natureza = QStringLiteral("c");
  c.ini = ini;
  c.fin = fin;
  QString s = relatorios::Condicoes(c, valores);
  if (vendedor) {
    if (*vendedor == 0) {
      s += QStringLiteral(" and coalesce(a.col_codigo, 0) = 0");
    } else {
      s += QStringLiteral(" and a.col_codigo = ?");
      valores << *vendedor;
    }
  }
  return s;
}

QString primeirosAbc(const QString& coluna, int n) {
  return SubStrSQL() + QStringLiteral("(%1,1,%2)").arg(coluna).arg(n);
}

QVariant nuloAbc(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// An amount of the database, exactly (PostgreSQL hands numerics over as text).
vb::Currency dinheiroAbc(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return vb::Currency::tryParse(v.toString()).value_or(vb::Currency());
  return vb::Currency(v.toDouble());
}

void progressoAbc(int posicao, int total) { ProgressoAvanca(total > 0 ? 100.0 * posicao / total : 100.0); }

struct GrupoAbc {
  QVariant qtde, total, docto;
  int vendedor = 0;
};

}  // namespace

double Numero(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toDouble();
  return v.toDouble();
}

double Participacao(double parte, double todo) { return todo == 0 ? 0.0 : 100.0 * parte / todo; }

QString MascaraTelefone(const QVariant& telefone) {
  const QString digitos = SoNumeros(NuloTexto(telefone));
  static const QString mascara = QStringLiteral("(###) ####-####");
  QString out;
  int d = int(digitos.size()) - 1;
  int primeira = int(mascara.indexOf(u'#'));
  for (int i = int(mascara.size()) - 1; i >= 0; --i) {
    const QChar m = mascara[i];
    if (m != u'#') {
      out.prepend(m);
      continue;
    }
    if (i == primeira) {
      out.prepend(d >= 0 ? digitos.left(d + 1) : QString());
      d = -1;
    } else if (d >= 0) {
      out.prepend(digitos[d--]);
    }
  }
  return out;
}

bool TotalPeriodo(const QString& ini, const QString& fin, std::optional<int> vendedor, double& total) {
  total = 0;
  QVariantList v;
  strSql = "select sum(a.ped_total) as total from" + NomeTabela("pedidos") + "a," + NomeTabela("nat_operacao") +
           "c where" + vendasAbc(ini, fin, vendedor, v);
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 0, v)) return false;
  if (!rs.Eof()) total = Numero(rs.value("total"));
  return true;
}

bool TotaisVendedores(const QString& ini, const QString& fin, QHash<int, TotalVendedor>& totais) {
  totais.clear();
  QVariantList v;
  strSql = "select b.col_codigo, b.col_nome, sum(a.ped_total) as total from" + NomeTabela("pedidos") + "a," +
           NomeTabela("colaboradores") + "b," + NomeTabela("nat_operacao") + "c where" + vendasAbc(ini, fin, std::nullopt, v) +
           " and b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo group by b.col_codigo, b.col_nome";
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, v)) return false;
  for (; !rs.Eof(); rs.MoveNext()) {
    TrabalhoLongo::Vez();
    totais.insert(rs.value("col_codigo").toInt(), {NuloTexto(rs.value("col_nome")), Numero(rs.value("total"))});
  }
  return true;
}

namespace {
bool classificaAbc(const Passe& p);
}  // namespace

bool Classifica(const Passe& p) {
  // The station's work rows written in one transaction (not one commit per row); a failure
  // leaves them as they were.
  bool ok = false;
  TransacaoInteira([&] { ok = classificaAbc(p); });
  return ok;
}

namespace {
bool classificaAbc(const Passe& p) {
  const QString documentos = p.anterior ? QStringLiteral("spool_curvabc_02") : QStringLiteral("spool_curvabc");
  const QString linhas = p.anterior ? QStringLiteral("spool_curvabc_mes_02") : QStringLiteral("spool_curvabc_mes");
  cnnBanco.Execute("delete from" + NomeTabela(documentos) + "where estacao = ?", {Sessao::EstacaoRelatorio()});
  cnnBanco.Execute("delete from" + NomeTabela(linhas) + "where estacao = ?", {Sessao::EstacaoRelatorio()});

  // Documents: one row per customer document and seller; a document without clifor row has none.
  QVariantList v;
  strSql = "select count(*) as qtde, sum(a.ped_total) as total, a.cf_docto, coalesce(a.col_codigo, 0) as col_codigo, "
           "b.cf_fone, b.cf_nome from" + NomeTabela("nat_operacao") + "c," + NomeTabela("clifor") + "b," +
           NomeTabela("pedidos") + "a where" + vendasAbc(p.ini, p.fin, p.vendedor, v) +
           " and a.cf_docto = b.cf_docto group by a.cf_docto, coalesce(a.col_codigo, 0), b.cf_nome, b.cf_fone"
           " order by 2 desc, 3, 4";
  db::Recordset docs;
  if (!abretabela(docs, strSql, cnnBanco, 1, v)) return false;

  // The work rows written many at a time (a COPY a batch on PostgreSQL), not one statement per
  // row.
  db::BatchInsert insereDoc(cnnBanco, NomeTabela(documentos),
                            {"estacao", "clifor", "vend", "total", "qtde", "media", "telefone"},
                            db::BatchInsert::Way::Copy);
  Progresso(0);
  const int nDocs = docs.RecordCount();
  for (int i = 1; !docs.Eof(); docs.MoveNext(), ++i) {
    progressoAbc(i, nDocs);
    const QVariant total = docs.value("total");
    const int qtde = docs.value("qtde").toInt();
    const QVariant fone = docs.value("cf_fone");
    insereDoc.add({Sessao::EstacaoRelatorio(),
                   NuloTexto(docs.value("cf_docto")) + "-" + NuloTexto(docs.value("cf_nome")),
                   docs.value("col_codigo").toInt(), total, qtde, qtde ? Numero(total) / qtde : 0.0,
                   fone.isNull() ? nuloAbc(QMetaType::QString) : QVariant(NuloTexto(fone))});
  }
  insereDoc.flush();
  docs.Close();

  // Groups: the first 10 characters of the document with the seller, over every counted sale.
  v.clear();
  const QString docto = primeirosAbc(QStringLiteral("a.cf_docto"), 10);
  strSql = "select count(*) as qtde, sum(a.ped_total) as total, " + docto +
           " as docto, coalesce(a.col_codigo, 0) as vendedor from" + NomeTabela("nat_operacao") + "c," +
           NomeTabela("pedidos") + "a where" + vendasAbc(p.ini, p.fin, p.vendedor, v) + " group by " + docto +
           ", coalesce(a.col_codigo, 0) order by " + (p.porVendedor ? QStringLiteral("4, 2 desc, 3") : QStringLiteral("2 desc, 3, 4"));
  std::vector<GrupoAbc> grupos;
  {
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, v)) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
      TrabalhoLongo::Vez();
      grupos.push_back({rs.value("qtde"), rs.value("total"), rs.value("docto"), rs.value("vendedor").toInt()});
    }
  }
  // A seller's total is the sum of its groups (every counted sale of the seller), and the
  // period's the sum of them all: no second pass over the period's sales.
  QHash<int, double> totalVendedor;
  vb::Currency somaPeriodo;
  for (const GrupoAbc& g : grupos) {
    totalVendedor[g.vendedor] += Numero(g.total);
    somaPeriodo += dinheiroAbc(g.total);
  }
  const double totalPeriodo = somaPeriodo.toDouble();

  // The documents that pass the cut, read once and found per group by their first 10
  // characters and seller, by total descending, then document.
  QString busca = "select clifor, vend, total, telefone from" + NomeTabela(documentos) + "where estacao = ?";
  QVariantList b{Sessao::EstacaoRelatorio()};
  switch (p.comparacao) {
    case Comparacao::Maior: busca += QStringLiteral(" and total > ?"); break;
    case Comparacao::Menor: busca += QStringLiteral(" and total < ?"); break;
    case Comparacao::Igual: busca += QStringLiteral(" and total = ?"); break;
    case Comparacao::Nenhuma: break;
  }
  if (p.comparacao != Comparacao::Nenhuma) b << p.corte;
  busca += QStringLiteral(" order by total desc, clifor");
  struct DocAbc {
    QVariant clifor, vend, total, telefone;
  };
  QHash<QPair<QString, int>, QList<DocAbc>> passam;
  {
    strSql = busca;
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, b)) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
      TrabalhoLongo::Vez();
      passam[{NuloTexto(rs.value("clifor")).left(10), rs.value("vend").toInt()}].append(
          {rs.value("clifor"), rs.value("vend"), rs.value("total"), rs.value("telefone")});
    }
  }
  // Head and branch lines carry their line numbers (id), so each kind is written in batches.
  db::BatchInsert insereCabeca(cnnBanco, NomeTabela(linhas),
                               {"estacao", "class", "part", "clifor", "vend", "total", "comp", "media", "tele", "filial", "id"},
                               db::BatchInsert::Way::Copy);
  db::BatchInsert insereRamo(cnnBanco, NomeTabela(linhas),
                             p.vendNosRamos ? QStringList{"estacao", "clifor", "vend", "total", "tele", "filial", "id"}
                                            : QStringList{"estacao", "clifor", "total", "tele", "filial", "id"},
                             db::BatchInsert::Way::Copy);

  Progresso(0);
  qint64 classe = 1;  // ranks go on counting, however many groups a seller has
  qint64 linha = 1;
  std::optional<int> bloco;
  const int nGrupos = int(grupos.size());
  for (int i = 0; i < nGrupos; ++i) {
    const GrupoAbc& g = grupos[size_t(i)];
    if (p.porVendedor && bloco != g.vendedor) {
      bloco = g.vendedor;
      classe = 1;
      linha = 1;
    }
    progressoAbc(i + 1, nGrupos);
    const auto achados = passam.constFind({NuloTexto(g.docto), g.vendedor});
    if (!g.docto.isNull() && achados != passam.cend()) {
      const DocAbc& primeiro = achados->first();
      const double todo = p.porVendedor ? totalVendedor.value(g.vendedor) : totalPeriodo;
      const int comp = g.qtde.toInt();
      insereCabeca.add({Sessao::EstacaoRelatorio(), classe, Participacao(Numero(g.total), todo), primeiro.clifor,
                        primeiro.vend, g.total,
                        comp, comp ? Numero(g.total) / comp : 0.0, primeiro.telefone, QStringLiteral("N"), linha++});
      if (achados->size() > 1)
        for (const DocAbc& d : *achados) {
          QVariantList r{Sessao::EstacaoRelatorio(), d.clifor};
          if (p.vendNosRamos) r << d.vend;
          r << d.total << d.telefone << QStringLiteral("S") << linha++;
          insereRamo.add(r);
        }
    }
    ++classe;
  }
  insereCabeca.flush();
  insereRamo.flush();
  return true;
}
}  // namespace

namespace {
QString chaveAnterior(const QString& clifor, const QVariant& vend) {
  return clifor + QChar(0x1f) + QString::number(vend.isNull() ? 0 : vend.toLongLong());
}
}  // namespace

bool Anteriores::Carrega(const QVariant& estacao, int caracteres, bool soCabecas) {
  linhas_.clear();
  caracteres_ = caracteres;
  strSql = "select clifor, vend, class, part, total from" + NomeTabela("spool_curvabc_mes_02") + "where estacao = ?" +
           (soCabecas ? QStringLiteral(" and class is not null") : QString()) + " order by id";
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, {estacao})) return false;
  for (; !rs.Eof(); rs.MoveNext()) {
    // The first line (by id) of each key, as the lookup by key reads it.
    const QString chave = chaveAnterior(NuloTexto(rs.value("clifor")).left(caracteres), rs.value("vend"));
    if (linhas_.contains(chave)) continue;
    linhas_.insert(chave, Anterior{true, rs.value("class"), rs.value("part"), rs.value("total")});
  }
  return true;
}

Anterior Anteriores::Linha(const QVariant& clifor, const QVariant& vend) const {
  return linhas_.value(chaveAnterior(NuloTexto(clifor).left(caracteres_), vend));
}

// ---------------------------------------------------------------- products

namespace {

// The counted items of a period: pedidos_itens a of the orders b, natures d.
QString itensAbc(const QString& ini, const QString& fin, QVariantList& valores) {
  relatorios::CondicaoVenda c;
  c.pedidos = QStringLiteral("b");
  c.natureza = QStringLiteral("d");
  c.ini = ini;
  c.fin = fin;
  return relatorios::Condicoes(c, valores) +
         QStringLiteral(" and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero"
                        " and a.ped_compl = b.ped_compl");
}

QString tabelasItensAbc() {
  return NomeTabela("nat_operacao") + "d," + NomeTabela("pedidos") + "b," + NomeTabela("pedidos_itens") + "a ";
}

struct AnteriorProdAbc {
  QVariant qtde, peso, total;
};

}  // namespace

bool CurvaProdutos(const QString& perIni, const QString& perFin, const QString& ini, const QString& fin) {
  // The current period per product, value descending; the period's total counts the items of
  // products missing from produtos too, which the list leaves out. The lines are summed per
  // product first and the register read once per product, not once per line.
  QVariantList v;
  strSql = "select g.prod_codigo, c.prod_codigo as cadastro, c.prod_descr, g.qtde, g.peso, g.total from "
           "(select a.prod_codigo, sum(a.item_qtde) as qtde, sum(a.item_peso) as peso, sum(a.item_total) as total from" +
           tabelasItensAbc() + "where" + itensAbc(ini, fin, v) + " group by a.prod_codigo) g left join" +
           NomeTabela("produtos") + "c on c.prod_codigo = g.prod_codigo order by 6 desc, 1";
  db::Recordset atuais;
  if (!abretabela(atuais, strSql, cnnBanco, 1, v)) return false;
  vb::Currency somaAtual;
  for (; !atuais.Eof(); atuais.MoveNext()) {
    TrabalhoLongo::Vez();
    somaAtual += dinheiroAbc(atuais.value("total"));
  }
  const double tc = somaAtual.toDouble();

  // The previous figures of every product in one grouped query, and the previous total.
  v.clear();
  strSql = "select a.prod_codigo, sum(a.item_qtde) as qtde, sum(a.item_peso) as peso, sum(a.item_total) as total from" +
           tabelasItensAbc() + "where" + itensAbc(perIni, perFin, v) + " group by a.prod_codigo";
  QHash<QString, AnteriorProdAbc> anteriores;
  vb::Currency somaAnterior;
  {
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, v)) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
      TrabalhoLongo::Vez();
      somaAnterior += dinheiroAbc(rs.value("total"));
      if (!rs.value("total").isNull())
        anteriores.insert(NuloTexto(rs.value("prod_codigo")), {rs.value("qtde"), rs.value("peso"), rs.value("total")});
    }
  }
  const double tp = somaAnterior.toDouble();

  // The listed products' rows, then the previous ranks among them: 1 for the largest previous
  // value, equal values in current rank order (the order a walk over "ant_valor desc,
  // atual_class" takes), the products without previous sales left empty. The ranks are counted
  // here and written with the rows: no statement joins the work table to a ranking of itself,
  // whose plan hangs on statistics that never know a new session's rows.
  atuais.MoveFirst();
  std::vector<QVariantList> filas;
  std::vector<std::pair<vb::Currency, size_t>> comAnterior;  // previous value, row
  filas.reserve(size_t(atuais.RecordCount()));
  for (; !atuais.Eof(); atuais.MoveNext()) {
    TrabalhoLongo::Vez();
    if (atuais.value("cadastro").isNull()) continue;
    const int i = int(filas.size()) + 1;
    const QVariant total = atuais.value("total");
    QVariantList r{Sessao::EstacaoRelatorio(), atuais.value("prod_codigo"), atuais.value("prod_descr"), i,
                   vb::Round(Participacao(Numero(total), tc), 2), atuais.value("qtde"), atuais.value("peso"), total};
    const auto a = anteriores.constFind(NuloTexto(atuais.value("prod_codigo")));
    if (a != anteriores.cend()) {
      r << vb::Round(Participacao(Numero(a->total), tp), 2) << a->qtde << a->peso << a->total;
      comAnterior.push_back({dinheiroAbc(a->total), filas.size()});
    } else {
      for (int k = 0; k < 4; ++k) r << nuloAbc(QMetaType::Double);
    }
    r << nuloAbc(QMetaType::Int);
    filas.push_back(std::move(r));
  }
  atuais.Close();
  // A year's products freed a slice at a time, the windows' turns between the slices.
  for (auto it = anteriores.begin(); it != anteriores.end();) {
    it = anteriores.erase(it);
    if ((anteriores.size() & 4095) == 0) {
      ui::JuntaLiberados();
      TrabalhoLongo::Vez();
    }
  }
  std::stable_sort(comAnterior.begin(), comAnterior.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  for (size_t j = 0; j < comAnterior.size(); ++j) filas[comAnterior[j].second].last() = int(j + 1);

  Progresso(0);
  // The station's previous lines go in the transaction that writes the new ones: a run
  // cancelled or failed before its end leaves them as they were.
  TransacaoInteira([&] {
    // Kept prepared, as the run's other statements: one round trip on the next run.
    cnnBanco.RunKeptWrite("delete from" + NomeTabela("spool_curvabc_produto") + "where estacao = ?",
                          {Sessao::EstacaoRelatorio()})
        .finish();
    db::BatchInsert lote(cnnBanco, NomeTabela("spool_curvabc_produto"),
                         {"estacao", "prod_codigo", "prod_descr", "atual_class", "atual_part", "atual_qtde", "atual_peso",
                          "atual_valor", "ant_part", "ant_qtde", "ant_peso", "ant_valor", "ant_class"},
                         db::BatchInsert::Way::Copy);
    const int listados = int(filas.size());
    for (int i = 0; i < listados; ++i) {
      progressoAbc(i + 1, listados);
      lote.add(filas[size_t(i)]);
    }
    lote.flush();
  });
  while (!filas.empty()) {
    filas.pop_back();
    if ((filas.size() & 4095) == 0) {
      ui::JuntaLiberados();
      TrabalhoLongo::Vez();
    }
  }
  return true;
}

}  // namespace CurvaAbc
