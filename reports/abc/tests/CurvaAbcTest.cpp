// The ABC curves over the generated sample plus a few rows that show the cases: one company's
// two establishment documents in one group, sales without seller, a document without clifor
// row, an amount exactly at the cut, products sold in one period only. Every line of the work
// tables is compared with the test's own computation from plain SQL, for each comparison of
// the cut and for equal periods; the designs are read back from PDF.

#include "reports/tests/RelatoriosFixture.h"
#include "common/Sessao.h"

#include "tests/support/main/EscutaProgresso.h"

#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/vb/Math.h"
#include "platform/widgets/CaixaNumero.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/abc/acrCurvaABC.h"
#include "sales/posting/tests/Estacoes.h"
#include "tests/support/kit/RetratoTabelas.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>

using namespace relatoriostest;
using CurvaAbc::Comparacao;

namespace {

const QString kLoja1 = QStringLiteral("11.222.333/0001-81");
const QString kLoja2 = QStringLiteral("11.222.333/0002-62");
const QString kSemCadastroAbc = QStringLiteral("22.333.444/0001-00");

qint64 centavos(const QVariant& v) { return qint64(std::llround(CurvaAbc::Numero(v) * 100)); }

// One line of spool_curvabc_mes as the test expects it.
struct LinhaAbc {
  QVariant classe;
  std::optional<double> part;
  QString clifor;
  QVariant vend;
  qint64 total = 0;
  QVariant comp;
  std::optional<double> media;
  QString tele;
  QString filial;
  int id = 0;
};

struct CasoCorte {
  const char* nome;
  Comparacao comparacao;
  double corte;
};
const CasoCorte kCasosCorte[] = {{"maior 100", Comparacao::Maior, 100},
                                 {"menor 100", Comparacao::Menor, 100},
                                 {"igual 100", Comparacao::Igual, 100},
                                 {"maior 0", Comparacao::Maior, 0},
                                 {"sem corte", Comparacao::Nenhuma, 0}};

class CurvaAbcTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosAbc::RegistraFormularios();
    for (auto [d, nome, fone] : {std::tuple{kLoja1, "ABC LOJA 1", "8133221100"},
                                 std::tuple{kLoja2, "ABC LOJA 2", "(81) 3322-1199"}})
      cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_fone) values (?, ?, 2, ?)",
                       {d, QString::fromLatin1(nome), QString::fromLatin1(fone)});
    for (auto [p, nome] : {std::pair{"P0901", "PRODUTO SO ATUAL"}, std::pair{"P0902", "PRODUTO SO ANTERIOR"}})
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values (?, ?, 'UN')",
                       {QString::fromLatin1(p), QString::fromLatin1(nome)});
    // June: the company's group under seller 1 (500 + 150), its second document without
    // seller, seller 2 exactly at 100, a company without clifor row. May: the group at 400.
    venda(9001, kLoja1, 1, dia(2026, 6, 3), 300, "P0901", 2);
    venda(9002, kLoja1, 1, dia(2026, 6, 20), 200, "P0001", 1);
    venda(9003, kLoja2, 1, dia(2026, 6, 30), 150, "P0002", 1);
    venda(9004, kLoja2, QVariant(), dia(2026, 6, 15), 120, "P0003", 1);
    venda(9005, kLoja1, 2, dia(2026, 6, 1), 100, "P0004", 1);
    venda(9006, kSemCadastroAbc, 1, dia(2026, 6, 10), 777, "P0005", 1);
    venda(9007, kLoja1, 1, dia(2026, 5, 12), 400, "P0902", 1);
  }

  // A trigger `nome` fails the `evento` ("insert", "update") of `tabela` with "falha simulada"
  // where `condicao` holds, on either engine.
  void falhaSimulada(const QString& nome, const QString& evento, const QString& tabela, const QString& condicao) {
    if (strBanco == "SQLite") {
      cnnBanco.Execute(QStringLiteral("create trigger %1 before %2 on %3 when %4 "
                                      "begin select raise(abort, 'falha simulada'); end")
                           .arg(nome, evento, tabela, condicao));
    } else {
      cnnBanco.Execute(QStringLiteral("create function %1() returns trigger as $$ begin if %2 then "
                                      "raise exception 'falha simulada'; end if; return new; end $$ language plpgsql")
                           .arg(nome, condicao));
      cnnBanco.Execute(QStringLiteral("create trigger %1 before %2 on %3 for each row execute function %1()")
                           .arg(nome, evento, tabela));
    }
  }
  // An insert of a branch line into spool_curvabc_mes fails on either engine.
  void falhaNaInsercaoDoRamo() { falhaSimulada("falha_abc", "insert", "spool_curvabc_mes", "new.filial = 'S'"); }
  // A run of `w` that meets the simulated failure: its one message, the error icon and the
  // failure's text, taken off the list.
  void rodaAteAFalha(JanelaRelatorio* w) {
    msgs().answer(1);
    roda(w);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_TRUE(msgs().shown[0].text.contains("falha simulada")) << msgs().shown[0].text.toStdString();
    msgs().shown.clear();
  }

  // A sale of one line, of company 1 establishment 1 unless told.
  void venda(int numero, const QString& docto, const QVariant& vendedor, const QVariant& data, int reais,
             const char* produto, int qtde, int empresa = 1, int estab = 1) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total, "
                     "col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status) values (?, ?, ?, '', ?, ?, ?, ?, '5102', '', "
                     "'S', 1)",
                     {empresa, estab, numero, docto, data, reais,
                      vendedor.isNull() ? QVariant(QMetaType(QMetaType::Int)) : vendedor});
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_qtde, item_peso, item_total) values (?, ?, ?, '', 1, ?, ?, 0, ?)",
                     {empresa, estab, numero, QString::fromLatin1(produto), qtde, reais});
  }

  // The counted sales of a period from plain SQL, grouped and ranked by the test itself.
  std::vector<LinhaAbc> esperadas(const QVariant& ini, const QVariant& fin, bool porVendedor, std::optional<int> vendedor,
                                  Comparacao cmp, double corte, bool vendNosRamos) {
    struct Doc {
      QString docto, clifor, tele;
      int vend;
      qint64 total;
    };
    struct Grupo {
      QString docto;
      int vend;
      qint64 total = 0;
      int qtde = 0;
    };
    std::vector<Doc> docs;
    std::map<std::pair<QString, int>, Grupo> grupos;
    std::map<int, qint64> porSeller;
    qint64 todo = 0;
    QSqlQuery q = cnnBanco.Run(
        "select a.cf_docto, coalesce(a.col_codigo, 0), count(*), sum(a.ped_total), b.cf_docto, b.cf_nome, b.cf_fone "
        "from pedidos a left join clifor b on b.cf_docto = a.cf_docto, nat_operacao n where a.emp_codigo = 1 and "
        "a.est_codigo = 1 and a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp "
        "and a.ped_tipo = 'S' and n.no_relatorios = 1 and a.ped_emissao between ? and ? "
        "group by a.cf_docto, coalesce(a.col_codigo, 0), b.cf_docto, b.cf_nome, b.cf_fone",
        {ini, fin});
    while (q.next()) {
      const int vend = q.value(1).toInt();
      if (vendedor && vend != *vendedor) continue;
      const QString docto = q.value(0).toString();
      const qint64 total = centavos(q.value(3));
      Grupo& g = grupos[{docto.left(10), vend}];
      g.docto = docto.left(10);
      g.vend = vend;
      g.total += total;
      g.qtde += q.value(2).toInt();
      porSeller[vend] += total;
      todo += total;
      if (!q.value(4).isNull()) docs.push_back({docto, docto + "-" + q.value(5).toString(), q.value(6).toString(), vend, total});
    }
    std::vector<Grupo> ordem;
    for (auto& [k, g] : grupos) ordem.push_back(g);
    std::sort(ordem.begin(), ordem.end(), [porVendedor](const Grupo& a, const Grupo& b) {
      if (porVendedor && a.vend != b.vend) return a.vend < b.vend;
      if (a.total != b.total) return a.total > b.total;
      if (a.docto != b.docto) return a.docto < b.docto;
      return a.vend < b.vend;
    });
    auto passa = [&](qint64 total) {
      const double v = total / 100.0;
      switch (cmp) {
        case Comparacao::Maior: return v > corte;
        case Comparacao::Menor: return v < corte;
        case Comparacao::Igual: return v == corte;
        default: return true;
      }
    };
    std::vector<LinhaAbc> linhas;
    int classe = 0, id = 0, bloco = -1;
    for (const Grupo& g : ordem) {
      if (porVendedor && g.vend != bloco) {
        bloco = g.vend;
        classe = id = 0;
      }
      ++classe;
      std::vector<Doc> achados;
      for (const Doc& d : docs)
        if (d.clifor.left(10) == g.docto && d.vend == g.vend && passa(d.total)) achados.push_back(d);
      std::sort(achados.begin(), achados.end(), [](const Doc& a, const Doc& b) {
        return a.total != b.total ? a.total > b.total : a.clifor < b.clifor;
      });
      if (achados.empty()) continue;
      const qint64 base = porVendedor ? porSeller[g.vend] : todo;
      linhas.push_back({classe, base ? 100.0 * g.total / base : 0.0, achados[0].clifor, achados[0].vend, g.total, g.qtde,
                        g.total / 100.0 / g.qtde, achados[0].tele, "N", ++id});
      if (achados.size() > 1)
        for (const Doc& d : achados)
          linhas.push_back({QVariant(), std::nullopt, d.clifor, vendNosRamos ? QVariant(d.vend) : QVariant(), d.total,
                            QVariant(), std::nullopt, d.tele, "S", ++id});
    }
    return linhas;
  }

  // The lines of a table in line order (per seller when the lines are numbered per seller).
  std::vector<LinhaAbc> gravadas(const char* tabela, bool porVendedor = false) {
    std::vector<LinhaAbc> l;
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select class, part, clifor, vend, total, comp, media, tele, filial, id from %1 "
                                              "where estacao = ? order by %2id")
                                   .arg(QLatin1String(tabela), porVendedor ? "vend, " : ""),
                               {Sessao::EstacaoRelatorio()});
    while (q.next()) {
      LinhaAbc x;
      x.classe = q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toInt());
      if (!q.value(1).isNull()) x.part = CurvaAbc::Numero(q.value(1));
      x.clifor = q.value(2).toString();
      x.vend = q.value(3).isNull() ? QVariant() : QVariant(q.value(3).toInt());
      x.total = centavos(q.value(4));
      x.comp = q.value(5).isNull() ? QVariant() : QVariant(q.value(5).toInt());
      if (!q.value(6).isNull()) x.media = CurvaAbc::Numero(q.value(6));
      x.tele = q.value(7).toString();
      x.filial = q.value(8).toString();
      x.id = q.value(9).toInt();
      l.push_back(x);
    }
    return l;
  }

  // An optional share or average: present on both sides or on neither (false and told when
  // not), and then equal to 1e-6.
  static bool mesmoOpcional(const std::optional<double>& obtido, const std::optional<double>& esperado,
                            const std::string& onde) {
    EXPECT_EQ(obtido.has_value(), esperado.has_value()) << onde;
    if (obtido.has_value() != esperado.has_value()) return false;
    if (esperado) { EXPECT_NEAR(*obtido, *esperado, 1e-6) << onde; }
    return true;
  }

  static void compara(const std::vector<LinhaAbc>& esperado, const std::vector<LinhaAbc>& obtido,
                      const std::string& caso) {
    ASSERT_EQ(obtido.size(), esperado.size()) << caso;
    for (size_t i = 0; i < esperado.size(); ++i) {
      const LinhaAbc& e = esperado[i];
      const LinhaAbc& o = obtido[i];
      const std::string onde = caso + " line " + std::to_string(e.id) + " " + e.clifor.toStdString();
      EXPECT_EQ(o.classe, e.classe) << onde;
      if (!mesmoOpcional(o.part, e.part, onde)) return;
      EXPECT_EQ(o.clifor, e.clifor) << onde;
      EXPECT_EQ(o.vend, e.vend) << onde;
      EXPECT_EQ(o.total, e.total) << onde;
      EXPECT_EQ(o.comp, e.comp) << onde;
      if (!mesmoOpcional(o.media, e.media, onde)) return;
      EXPECT_EQ(o.tele, e.tele) << onde;
      EXPECT_EQ(o.filial, e.filial) << onde;
      EXPECT_EQ(o.id, e.id) << onde;
    }
  }

  template <class T>
  T* janela(const char* nome, const QString& ini, const QString& fin, const QString& perIni = {},
            const QString& perFin = {}) {
    auto* w = abre<T>(nome);
    if (!w) return nullptr;
    periodo(w, ini, fin);
    if (w->tdbPerIni) {
      w->tdbPerIni->setTexto(perIni);
      w->tdbPerFin->setTexto(perFin);
    }
    return w;
  }
  static void corte(JanelaAbc* w, const CasoCorte& c) {
    QRadioButton* r = c.comparacao == Comparacao::Maior   ? w->optMaior
                      : c.comparacao == Comparacao::Menor ? w->optMenor
                      : c.comparacao == Comparacao::Igual ? w->optIgual
                                                          : nullptr;
    for (QRadioButton* o : {w->optMaior, w->optMenor, w->optIgual}) {
      o->setAutoExclusive(false);
      o->setChecked(o == r);
      o->setAutoExclusive(true);
    }
    w->tdbCorte->setValor(c.corte);
  }
  // Runs the window; an empty result answers its message.
  void rodaAbc(JanelaRelatorio* w, bool vazio) {
    if (vazio) msgs().answer(1);
    roda(w);
    if (vazio) esperaMensagem("Registros não encontrados para estes parâmetros!", 64, ui::App::EXEName());
    else semMensagem();
  }

  const QVariant jun1 = dia(2026, 6, 1), jun30 = dia(2026, 6, 30), mai1 = dia(2026, 5, 1), mai31 = dia(2026, 5, 31);
};

// ---------------------------------------------------------------- windows

TEST_P(CurvaAbcTest, DateChecksInOrderWithTheirFocusAndTitle) {
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", {}, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Curva ABC de Rezeza - Geral");
  EXPECT_EQ(w->cmdImprime->text(), "Continua >>>");
  EXPECT_TRUE(w->optMaior->isChecked());
  const struct {
    const char *perIni, *perFin, *ini, *fin, *mensagem, *foco;
  } casos[] = {{"01/05/2026", "31/05/2026", "01/06/2026", "", "Favor preencher todas as datas.", "tdbPerIni"},
               {"", "31/05/2026", "01/06/2026", "30/06/2026", "Favor preencher todas as datas.", "tdbPerIni"},
               {"01/05/2026", "30/04/2026", "01/06/2026", "30/06/2026", "Período final não pode ser menor que o inicial.",
                "tdbPerIni"},
               {"01/05/2026", "31/05/2026", "02/06/2026", "01/06/2026", "Período final não pode ser menor que o inicial.",
                "tdbPeriodoIni"}};
  for (const auto& c : casos) {
    w->tdbPerIni->setTexto(c.perIni);
    w->tdbPerFin->setTexto(c.perFin);
    periodo(w, c.ini, c.fin);
    w->cmdImprime->setFocus();
    msgs().answer(1);
    roda(w);
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, "Curva ABC - Geral");
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), c.foco) << c.mensagem;
  }
  EXPECT_EQ(previews, 0);

  auto* m = janela<frmvenRelAbcMes>("frmvenRelAbcMes", "01/06/2026", {});
  msgs().answer(1);
  roda(m);
  esperaMensagem("Favor preencher todas as datas.", 64, "Curva ABC do Mês");
  EXPECT_EQ(m->focusWidget()->objectName(), "tdbPeriodoIni");

  auto* p = janela<frmvenRelAbcGeralProd>("frmvenRelAbcGeralProd", "01/06/2026", "30/06/2026", "01/05/2026", {});
  msgs().answer(1);
  roda(p);
  esperaMensagem("Favor preencher todas as datas.", 64, "Curva ABC - Produto");

  auto* v = janela<frmvenRelAbcGeralVend>("frmvenRelAbcGeralVend", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  EXPECT_EQ(v->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_EQ(v->cmbVendedor->count(), 7);  // the six active sellers of company 1
  v->cmbVendedor->setCurrentIndex(-1);
  msgs().answer(1);
  roda(v);
  esperaMensagem("Favor selecionar o Vendedor.", 64, "Curva ABC por Vendedor");
  EXPECT_EQ(v->focusWidget()->objectName(), "cmbVendedor");
}

TEST_P(CurvaAbcTest, OptionsAreSavedPerWindowAsBooleanTexts) {
  auto* w = janela<frmvenRelAbcMes>("frmvenRelAbcMes", {}, {});
  w->optMenor->setChecked(true);
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelAbcMes", "optMenor", ""), "True");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelAbcMes", "optMaior", ""), "False");
  auto* x = janela<frmvenRelAbcMes>("frmvenRelAbcMes", {}, {});
  EXPECT_TRUE(x->optMenor->isChecked());
  EXPECT_FALSE(x->optMaior->isChecked());
  auto* g = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", {}, {});
  EXPECT_TRUE(g->optMaior->isChecked());  // another window's section
}

// ---------------------------------------------------------------- rankings

TEST_P(CurvaAbcTest, GeneralCurveMatchesDirectSqlForEveryCut) {
  // Another station's rows stay as they were.
  for (const char* t : {"spool_curvabc", "spool_curvabc_02"})
    cnnBanco.Execute(QStringLiteral("insert into %1 (estacao, clifor, vend, total, qtde) values ('OUTRA', 'X', 1, 5, 1)")
                         .arg(QLatin1String(t)));
  for (const char* t : {"spool_curvabc_mes", "spool_curvabc_mes_02"})
    cnnBanco.Execute(QStringLiteral("insert into %1 (estacao, class, clifor, vend, total, filial, id) values ('OUTRA', 1, 'X', "
                                    "1, 5, 'N', 1)")
                         .arg(QLatin1String(t)));
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  for (const CasoCorte& c : kCasosCorte) {
    corte(w, c);
    const auto atual = esperadas(jun1, jun30, false, std::nullopt, c.comparacao, c.corte, true);
    rodaAbc(w, atual.empty());
    compara(atual, gravadas("spool_curvabc_mes"), c.nome);
    compara(esperadas(mai1, mai31, false, std::nullopt, c.comparacao, c.corte, true), gravadas("spool_curvabc_mes_02"),
            std::string(c.nome) + " anterior");
  }
  for (const char* t : {"spool_curvabc", "spool_curvabc_02", "spool_curvabc_mes", "spool_curvabc_mes_02"})
    EXPECT_EQ(soma(QStringLiteral("select count(*) from %1 where estacao = 'OUTRA'").arg(QLatin1String(t))), 1) << t;

  // The company's group: both documents under seller 1, the larger first; 100 fails "Maior que 100".
  corte(w, kCasosCorte[0]);
  rodaAbc(w, false);
  const auto linhas = gravadas("spool_curvabc_mes");
  auto it = std::find_if(linhas.begin(), linhas.end(), [](const LinhaAbc& l) { return l.clifor.startsWith(kLoja1); });
  ASSERT_NE(it, linhas.end());
  EXPECT_EQ(it->filial, "N");
  EXPECT_EQ(it->total, 65000);
  EXPECT_EQ(it->comp, 3);
  ASSERT_LE(it + 2, linhas.end() - 1);
  EXPECT_EQ((it + 1)->clifor, kLoja1 + "-ABC LOJA 1");
  EXPECT_EQ((it + 2)->clifor, kLoja2 + "-ABC LOJA 2");
  EXPECT_EQ((it + 2)->total, 15000);
  for (const LinhaAbc& l : linhas) EXPECT_FALSE(l.clifor.startsWith(kSemCadastroAbc));
  // The document table: one row per document and seller with a clifor row.
  EXPECT_EQ(soma("select count(*) from spool_curvabc where estacao = ? and clifor like ? and vend = 0",
                 {Sessao::EstacaoRelatorio(), kLoja2 + "%"}),
            1);

  // Equal periods: both tables agree line for line.
  w->tdbPerIni->setTexto("01/06/2026");
  w->tdbPerFin->setTexto("30/06/2026");
  rodaAbc(w, false);
  compara(gravadas("spool_curvabc_mes"), gravadas("spool_curvabc_mes_02"), "iguais");
}

// Cancelar while the curve's lines go into their work table (each line slowed there by a
// trigger): the window stops with "Operação cancelada." and no preview nor message, the
// station's work tables are as they were before the click, and the same window draws the curve
// whole at once afterwards.
TEST_P(CurvaAbcTest, CancelarWhileTheLinesGoInLeavesTheWorkTablesAsTheyWere) {
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  ASSERT_TRUE(w);
  corte(w, kCasosCorte[std::size(kCasosCorte) - 1]);  // no cut: every line
  rodaAbc(w, false);
  ASSERT_TRUE(paginas);
  const QStringList tabelas{"spool_curvabc", "spool_curvabc_02", "spool_curvabc_mes", "spool_curvabc_mes_02"};
  const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
  ASSERT_GT(soma("select count(*) from spool_curvabc_mes where estacao = ?", {Sessao::EstacaoRelatorio()}), 2);
  // Some half a second a line.
  if (strBanco == "SQLite") {
    cnnBanco.Execute("create table lentidao (x integer)");
    cnnBanco.Execute("insert into lentidao (x) with recursive c(x) as (select 1 union all select x + 1 from c where x < 5000) "
                     "select x from c");
    cnnBanco.Execute("create trigger linha_lenta before insert on spool_curvabc_mes "
                     "begin select count(*) from lentidao a, lentidao b; end");
  } else {
    cnnBanco.Execute("create function linha_lenta() returns trigger as $$ begin perform pg_sleep(0.5); return new; end $$ "
                     "language plpgsql");
    cnnBanco.Execute("create trigger linha_lenta before insert on spool_curvabc_mes for each row execute function linha_lenta()");
  }
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  bool cancelou = false;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
    if (!cancelou && b && !b->isHidden()) {
      cancelou = true;
      QTest::mouseClick(b, Qt::LeftButton);
    }
  });
  msgs().reset();
  relogio.start();
  roda(w);
  relogio.stop();
  ASSERT_TRUE(cancelou) << "the work ended before its Cancelar showed";
  EXPECT_FALSE(paginas) << "a cancelled curve was drawn";
  EXPECT_TRUE(msgs().shown.empty());
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);

  cnnBanco.Execute("drop trigger linha_lenta" + QString(strBanco == "SQLite" ? "" : " on spool_curvabc_mes"));
  rodaAbc(w, false);
  EXPECT_TRUE(paginas);
  compara(esperadas(jun1, jun30, false, std::nullopt, Comparacao::Nenhuma, 0, true), gravadas("spool_curvabc_mes"),
          "depois do Cancelar");
}

// Two sessions of one station name (two copies of the program on one computer), each a process
// of its own, rank different periods at once: each reads back its own lines only, their count
// and sum those of its period's plain SQL, whatever the other deleted and wrote meanwhile.
TEST_P(CurvaAbcTest, TwoSessionsOfOneStationNameReadBackTheirOwnLines) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two sessions writing at once: PostgreSQL";
  const QStringList periodos[] = {{"01/06/2026", "30/06/2026"}, {"01/05/2026", "31/05/2026"}};
  QStringList esperado;
  for (const QStringList& p : periodos) {
    const auto linhas = esperadas(QDateTime(QDate::fromString(p[0], "dd/MM/yyyy"), QTime(0, 0)),
                                  QDateTime(QDate::fromString(p[1], "dd/MM/yyyy"), QTime(0, 0)), false, std::nullopt,
                                  Comparacao::Nenhuma, 0, true);
    qint64 total = 0;
    for (const LinhaAbc& l : linhas) total += l.total;
    ASSERT_FALSE(linhas.empty());
    esperado << QStringLiteral("LIDA %1 %2").arg(linhas.size()).arg(total);
  }
  ASSERT_NE(esperado[0], esperado[1]);
  const QStringList falhas = postingtest::SessoesDeUmNome(
      QStringLiteral("VESK_ABC"), QStringLiteral("CurvaAbcTrabalhador.DISABLED_Sessao"), fresh->connectionText(),
      {std::begin(periodos), std::end(periodos)}, esperado, [&](const QString& n) { return root->file(n); });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

TEST_P(CurvaAbcTest, SellerCurveRanksAndNumbersPerSeller) {
  auto* w = janela<frmvenRelAbcGeralVend>("frmvenRelAbcGeralVend", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  for (const CasoCorte& c : kCasosCorte) {
    corte(w, c);
    w->cmbVendedor->setCurrentIndex(0);
    const auto atual = esperadas(jun1, jun30, true, std::nullopt, c.comparacao, c.corte, true);
    rodaAbc(w, atual.empty());
    compara(atual, gravadas("spool_curvabc_mes", true), c.nome);
    compara(esperadas(mai1, mai31, true, std::nullopt, c.comparacao, c.corte, true), gravadas("spool_curvabc_mes_02", true),
            std::string(c.nome) + " anterior");
  }
  // One seller: only its lines, ranked within it.
  corte(w, kCasosCorte[0]);
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findData(1));
  ASSERT_GT(w->cmbVendedor->currentIndex(), 0);
  rodaAbc(w, false);
  compara(esperadas(jun1, jun30, true, 1, Comparacao::Maior, 100, true), gravadas("spool_curvabc_mes", true), "vendedor 1");
  // A seller without sales in the period.
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findData(6));
  if (esperadas(jun1, jun30, true, 6, Comparacao::Maior, 100, true).empty()) rodaAbc(w, true);
}

TEST_P(CurvaAbcTest, OnePeriodCurveLeavesThePreviousTablesAndTheSellerOfBranchLines) {
  cnnBanco.Execute("insert into spool_curvabc_mes_02 (estacao, class, clifor, vend, total, filial, id) values (?, 1, 'X', 1, 5, "
                   "'N', 1)",
                   {Sessao::EstacaoRelatorio()});
  auto* w = janela<frmvenRelAbcMes>("frmvenRelAbcMes", "01/06/2026", "30/06/2026");
  for (const CasoCorte& c : kCasosCorte) {
    corte(w, c);
    const auto atual = esperadas(jun1, jun30, false, std::nullopt, c.comparacao, c.corte, false);
    rodaAbc(w, atual.empty());
    compara(atual, gravadas("spool_curvabc_mes"), c.nome);
  }
  EXPECT_EQ(gravadas("spool_curvabc_mes_02").size(), 1u);
}

TEST_P(CurvaAbcTest, RanksGoOnPastSixteenBitsAndZeroTotalsGiveZeroShares) {
  // 32,800 groups of zero amount, one with a passing document at the end.
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total, "
                   "col_codigo, ped_natoper, ped_nocomp, ped_tipo) "
                   "with recursive n(i) as (select 0 union all select i + 1 from n where i < 32799) "
                   "select 1, 1, 100000 + i, 'Z', 'Z' || i, ?, 0, 5, '5102', '', 'S' from n",
                   {dia(2027, 1, 5)});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status) values ('Z999999999', 'ULTIMO', 2)");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total, "
                   "col_codigo, ped_natoper, ped_nocomp, ped_tipo) values (1, 1, 1, 'Z', 'Z999999999', ?, 0, 5, '5102', '', "
                   "'S')",
                   {dia(2027, 1, 6)});
  CurvaAbc::Passe p;
  p.ini = "01/01/2027";
  p.fin = "31/01/2027";
  p.porVendedor = true;
  p.comparacao = Comparacao::Igual;
  p.corte = 0;
  ASSERT_TRUE(CurvaAbc::Classifica(p));
  const auto l = gravadas("spool_curvabc_mes");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].classe, 32801);
  ASSERT_TRUE(l[0].part);
  EXPECT_EQ(*l[0].part, 0.0);
  p.porVendedor = false;
  ASSERT_TRUE(CurvaAbc::Classifica(p));
  EXPECT_EQ(*gravadas("spool_curvabc_mes")[0].part, 0.0);
}

TEST_P(CurvaAbcTest, ProductCurveMatchesDirectSql) {
  auto esperado = [&](const QVariant& perIni, const QVariant& perFin) {
    auto figuras = [&](const QVariant& ini, const QVariant& fin, bool soCadastrados) {
      std::map<QString, std::vector<QVariant>> m;
      QSqlQuery q = cnnBanco.Run(
          QStringLiteral("select i.prod_codigo, sum(i.item_qtde), sum(i.item_peso), sum(i.item_total) from pedidos_itens i, "
                         "pedidos a, nat_operacao n where a.emp_codigo = 1 and a.est_codigo = 1 and a.emp_codigo = n.emp_codigo "
                         "and a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp and a.ped_tipo = 'S' and "
                         "n.no_relatorios = 1 and a.ped_emissao between ? and ? and i.emp_codigo = a.emp_codigo and "
                         "i.est_codigo = a.est_codigo and i.ped_numero = a.ped_numero and i.ped_compl = a.ped_compl") +
              (soCadastrados ? " and exists (select 1 from produtos p where p.prod_codigo = i.prod_codigo)" : "") +
              " group by i.prod_codigo",
          {ini, fin});
      while (q.next()) m[q.value(0).toString()] = {q.value(1), q.value(2), q.value(3)};
      return m;
    };
    auto todo = [](const std::map<QString, std::vector<QVariant>>& m) {
      double t = 0;
      for (const auto& [k, v] : m) t += CurvaAbc::Numero(v[2]);
      return t;
    };
    const auto atual = figuras(jun1, jun30, true), anterior = figuras(perIni, perFin, false);
    const double tc = todo(figuras(jun1, jun30, false)), tp = todo(anterior);
    std::vector<std::pair<QString, qint64>> ordem;
    for (const auto& [k, v] : atual) ordem.push_back({k, centavos(v[2])});
    std::stable_sort(ordem.begin(), ordem.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::vector<QVariantList> linhas;
    std::vector<std::pair<qint64, int>> antes;
    for (size_t i = 0; i < ordem.size(); ++i) {
      const auto& v = atual.at(ordem[i].first);
      QVariantList l{ordem[i].first, int(i + 1), vb::Round(CurvaAbc::Participacao(CurvaAbc::Numero(v[2]), tc), 2),
                     CurvaAbc::Numero(v[0]), CurvaAbc::Numero(v[1]), CurvaAbc::Numero(v[2]), QVariant()};
      if (auto a = anterior.find(ordem[i].first); a != anterior.end()) {
        l << vb::Round(CurvaAbc::Participacao(CurvaAbc::Numero(a->second[2]), tp), 2) << CurvaAbc::Numero(a->second[0])
          << CurvaAbc::Numero(a->second[1]) << CurvaAbc::Numero(a->second[2]);
        antes.push_back({centavos(a->second[2]), int(i)});
      } else {
        l << QVariant() << QVariant() << QVariant() << QVariant();
      }
      linhas.push_back(l);
    }
    std::stable_sort(antes.begin(), antes.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t j = 0; j < antes.size(); ++j) linhas[size_t(antes[j].second)][6] = int(j + 1);
    return linhas;
  };
  auto gravado = [&] {
    std::vector<QVariantList> l;
    QSqlQuery q = cnnBanco.Run("select prod_codigo, atual_class, atual_part, atual_qtde, atual_peso, atual_valor, ant_class, "
                               "ant_part, ant_qtde, ant_peso, ant_valor from spool_curvabc_produto where estacao = ? "
                               "order by atual_class",
                               {Sessao::EstacaoRelatorio()});
    while (q.next()) {
      QVariantList r{q.value(0).toString(), q.value(1).toInt()};
      for (int k = 2; k < 11; ++k)
        r << (q.value(k).isNull() ? QVariant() : k == 6 ? QVariant(q.value(k).toInt()) : QVariant(CurvaAbc::Numero(q.value(k))));
      l.push_back(r);
    }
    return l;
  };
  cnnBanco.Execute("insert into spool_curvabc_produto (estacao, prod_codigo, atual_class) values ('OUTRA', 'X', 1)");
  auto* w = janela<frmvenRelAbcGeralProd>("frmvenRelAbcGeralProd", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  for (auto [perIni, perFin, nome] : {std::tuple{mai1, mai31, "maio"}, std::tuple{jun1, jun30, "iguais"}}) {
    w->tdbPerIni->setTexto(relatorios::TextoData(perIni));
    w->tdbPerFin->setTexto(relatorios::TextoData(perFin));
    rodaAbc(w, false);
    const auto e = esperado(perIni, perFin);
    const auto g = gravado();
    ASSERT_EQ(g.size(), e.size()) << nome;
    for (size_t i = 0; i < e.size(); ++i)
      for (int k = 0; k < 11; ++k) {
        if (e[i][k].typeId() == QMetaType::Double && g[i][k].isValid())
          EXPECT_NEAR(g[i][k].toDouble(), e[i][k].toDouble(), 1e-9) << nome << " " << e[i][0].toString().toStdString() << " " << k;
        else
          EXPECT_EQ(g[i][k], e[i][k]) << nome << " " << e[i][0].toString().toStdString() << " " << k;
      }
    auto so = [&](const char* p) { return std::find_if(g.begin(), g.end(), [p](auto& r) { return r[0] == p; }); };
    EXPECT_NE(so("P0901"), g.end());
    EXPECT_EQ(so("P0902"), g.end());
  }
  EXPECT_EQ(soma("select count(*) from spool_curvabc_produto where estacao = 'OUTRA'"), 1);
}

// September and October, outside the sample: previous values tied three and two ways, two
// products tied on their current value too, one without previous sales, one of the previous
// period alone. Another station's row keeps its rank.
class CurvaProdutosEmpateTest : public CurvaAbcTest {
 protected:
  void SetUp() override {
    CurvaAbcTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    struct Figura {
      const char* produto;
      int atual, anterior;  // 0: no sale in that period
    };
    const Figura figuras[] = {{"T01", 500, 100}, {"T02", 400, 300}, {"T03", 300, 100}, {"T04", 300, 100},
                              {"T05", 200, 0},   {"T06", 100, 300}, {"T07", 0, 900}};
    int numero = 9100;
    for (const Figura& f : figuras) {
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values (?, ?, 'UN')",
                       {QString::fromLatin1(f.produto), "EMPATE " + QString::fromLatin1(f.produto)});
      if (f.atual) venda(++numero, kLoja1, 1, dia(2026, 10, 5), f.atual, f.produto, 1);
      if (f.anterior) venda(++numero, kLoja1, 1, dia(2026, 9, 5), f.anterior, f.produto, 1);
    }
    cnnBanco.Execute("insert into spool_curvabc_produto (estacao, prod_codigo, atual_class, ant_valor, ant_class) "
                     "values ('OUTRA', 'T02', 1, 1000, 77)");
  }

  void rodaEmpates() {
    auto* w = janela<frmvenRelAbcGeralProd>("frmvenRelAbcGeralProd", "01/10/2026", "31/10/2026", "01/09/2026", "30/09/2026");
    rodaAbc(w, false);
  }

  // ant_class of this station's rows by product.
  std::map<QString, QVariant> classes() {
    std::map<QString, QVariant> m;
    QSqlQuery q = cnnBanco.Run("select prod_codigo, ant_class from spool_curvabc_produto where estacao = ?",
                               {Sessao::EstacaoRelatorio()});
    while (q.next()) m[q.value(0).toString()] = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt());
    return m;
  }
};

TEST_P(CurvaProdutosEmpateTest, PreviousRanksMatchTheRowWalkOnTies) {
  rodaEmpates();
  const auto gravadas = classes();
  const std::map<QString, QVariant> esperadas = {{"T01", 3}, {"T02", 1}, {"T03", 4},      {"T04", 5},
                                                 {"T05", QVariant()},    {"T06", 2}};
  EXPECT_EQ(gravadas, esperadas);

  // The walk row by row through a mode-0 recordset in the same order gives the same ranks.
  cnnBanco.Execute("update spool_curvabc_produto set ant_class = null where estacao = ?", {Sessao::EstacaoRelatorio()});
  db::Recordset rs;
  rs.Open("select * from spool_curvabc_produto where estacao = ? order by ant_valor desc, atual_class", cnnBanco,
          db::Mode::Dynamic, {Sessao::EstacaoRelatorio()});
  for (int j = 1; !rs.Eof(); rs.MoveNext()) {
    if (rs.value("ant_valor").isNull()) continue;
    rs.setValue("ant_class", j++);
    rs.Update();
  }
  rs.Close();
  EXPECT_EQ(classes(), gravadas);
  EXPECT_EQ(soma("select ant_class from spool_curvabc_produto where estacao = 'OUTRA'"), 77);
}

// The whole curve of October as its rules give it: values descending, equal values by code;
// shares of the period's total (1800) rounded to two decimals; the previous figures of
// September (their total, 1800, counts T07, of that period alone) ranked among the listed
// products. The second company's and the second establishment's sales of the same products, a
// product of the previous period alone and one sold in October only by another company are
// left out.
TEST_P(CurvaProdutosEmpateTest, TheCurveOfAPeriodIsItsRulesValuesWithTiesAndOtherCompanies) {
  venda(9201, kLoja1, 1, dia(2026, 10, 6), 5000, "T05", 3, 2, 1);
  venda(9202, kLoja1, 1, dia(2026, 10, 7), 4000, "T06", 1, 1, 2);
  venda(9203, kLoja1, 1, dia(2026, 9, 7), 7000, "T01", 1, 2, 1);
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values ('T08', 'SO OUTRA EMPRESA', 'UN')");
  venda(9204, kLoja1, 1, dia(2026, 10, 8), 900, "T08", 1, 2, 1);
  rodaEmpates();
  struct Linha {
    const char* produto;
    int classe;
    double part, valor;
    std::optional<int> antClasse;
    std::optional<double> antPart, antValor;
  };
  const Linha esperadas[] = {{"T01", 1, 27.78, 500, 3, 5.56, 100}, {"T02", 2, 22.22, 400, 1, 16.67, 300},
                             {"T03", 3, 16.67, 300, 4, 5.56, 100}, {"T04", 4, 16.67, 300, 5, 5.56, 100},
                             {"T05", 5, 11.11, 200, {}, {}, {}},    {"T06", 6, 5.56, 100, 2, 16.67, 300}};
  QSqlQuery q = cnnBanco.Run("select prod_codigo, atual_class, atual_part, atual_valor, atual_qtde, ant_class, ant_part, "
                             "ant_valor from spool_curvabc_produto where estacao = ? order by atual_class",
                             {Sessao::EstacaoRelatorio()});
  auto opcional = [](const QVariant& v) { return v.isNull() ? std::optional<double>() : CurvaAbc::Numero(v); };
  size_t i = 0;
  for (; q.next(); ++i) {
    ASSERT_LT(i, std::size(esperadas)) << q.value(0).toString().toStdString();
    const Linha& e = esperadas[i];
    SCOPED_TRACE(e.produto);
    EXPECT_EQ(q.value(0).toString(), QLatin1String(e.produto));
    EXPECT_EQ(q.value(1).toInt(), e.classe);
    EXPECT_NEAR(CurvaAbc::Numero(q.value(2)), e.part, 1e-9);
    EXPECT_NEAR(CurvaAbc::Numero(q.value(3)), e.valor, 1e-9);
    EXPECT_NEAR(CurvaAbc::Numero(q.value(4)), 1, 1e-9);
    EXPECT_EQ(q.value(5).isNull() ? std::optional<int>() : q.value(5).toInt(), e.antClasse);
    EXPECT_EQ(opcional(q.value(6)), e.antPart);
    EXPECT_EQ(opcional(q.value(7)), e.antValor);
  }
  EXPECT_EQ(i, std::size(esperadas));
}

// The ranks are written with their rows: a failure on the way (the row ranked third refused)
// ends the run with its message and leaves none of this session's rows, ranked or not.
TEST_P(CurvaProdutosEmpateTest, AFailedWriteOfTheRankedRowsEndsTheRunWithItsMessageAndLeavesNone) {
  falhaSimulada("falha_num_abc", "insert", "spool_curvabc_produto", "new.ant_class = 3");
  auto* w = janela<frmvenRelAbcGeralProd>("frmvenRelAbcGeralProd", "01/10/2026", "31/10/2026", "01/09/2026", "30/09/2026");
  ASSERT_NO_FATAL_FAILURE(rodaAteAFalha(w));
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(soma("select count(*) from spool_curvabc_produto where estacao = ?", {Sessao::EstacaoRelatorio()}), 0);
  EXPECT_EQ(soma("select ant_class from spool_curvabc_produto where estacao = 'OUTRA'"), 77);
}

// The classification of a few hundred customers drives the text progress bar under its status
// text, once over both periods and the report's run, and lets the windows repaint while it
// runs, before the report is composed; the bar is cleared at the end.
TEST_P(CurvaAbcTest, TheClassificationDrivesTheProgressBarAndTheWindowsRepaint) {
  for (int i = 0; i < 300; ++i)
    venda(20000 + i, QStringLiteral("33.444.%1/0001-00").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 3,
          dia(2026, 6, 1 + i % 30), 10 + i, "P0001", 1);
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  corte(w, kCasosCorte[4]);
  const QString selecionando = QStringLiteral("Aguarde ... Selecionando registros.");
  std::optional<EscutaProgresso> escuta;
  escuta.emplace();
  roda(w);
  semMensagem();
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(escuta->avancou()) << escuta->barras.join(' ').toStdString();
  // Both periods' passes and the report's run fill one bar, which never starts again.
  EXPECT_TRUE(escuta->umaPassada()) << escuta->barras.join(' ').toStdString();
  // Both periods' steps done: the report's run starts at four fifths of the bar.
  EXPECT_GE(escuta->barras.last().size(), 41);
  EXPECT_TRUE(escuta->status.contains(selecionando));
  EXPECT_EQ(escuta->statusNoEvento, selecionando) << "the events waited for the classification's end";
  EXPECT_FALSE(escuta->barraNoEvento.isEmpty());
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);

  // A failed insert also leaves the bar cleared.
  falhaNaInsercaoDoRamo();
  escuta.emplace();
  msgs().answer(1);
  roda(w);
  ASSERT_EQ(msgs().shown.size(), 1);
  msgs().shown.clear();
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(escuta->avancou());
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
}

TEST_P(CurvaAbcTest, AFailedInsertEndsTheRunWithItsMessageAndNoPreview) {
  falhaNaInsercaoDoRamo();
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  ASSERT_NO_FATAL_FAILURE(rodaAteAFalha(w));
  EXPECT_EQ(previews, 0);
}

// ---------------------------------------------------------------- designs

TEST_P(CurvaAbcTest, GeneralDesignPrintsLinesPreviousPeriodAndFooter) {
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  corte(w, kCasosCorte[0]);
  rodaAbc(w, false);
  ASSERT_TRUE(paginas);
  const QStringList l = linhasPdf();
  const QString texto = l.join('\n');
  EXPECT_TRUE(texto.contains("Curva ABC de Rezeza - Geral"));
  EXPECT_TRUE(texto.contains("Farmácia Amostra 1/1 Ltda."));
  EXPECT_TRUE(texto.contains("Período: 01/06/2026 à 30/06/2026"));
  EXPECT_TRUE(texto.contains("Parâmetro de corte: 100"));
  EXPECT_TRUE(texto.contains("---- Mês Anterior ----"));
  EXPECT_TRUE(texto.contains("acrCurvaABCGeral.rdf"));
  const int n = int(paginas->pages.size());
  EXPECT_TRUE(texto.contains(QStringLiteral("001/%1").arg(n, 3, 10, QLatin1Char('0')))) << texto.left(800).toStdString();

  // The company's head line: share of June's total, 650 over 3 sales, 62,50 against May's 400.
  const auto linhas = esperadas(jun1, jun30, false, std::nullopt, Comparacao::Maior, 100, true);
  const auto maio = esperadas(mai1, mai31, false, std::nullopt, Comparacao::Maior, 100, true);
  auto cabeca = std::find_if(linhas.begin(), linhas.end(), [](auto& x) { return x.clifor.startsWith(kLoja1); });
  auto antes = std::find_if(maio.begin(), maio.end(), [](auto& x) { return x.clifor.startsWith(kLoja1) && x.filial == "N"; });
  ASSERT_NE(cabeca, linhas.end());
  ASSERT_NE(antes, maio.end());
  const QString esperadaCabeca = QStringLiteral("%1 %2 %3-ABC LOJA 1 1 650,00 3 216,67 62,50 %4 %5 3322-1100")
                                     .arg(cabeca->classe.toInt())
                                     .arg(brl(*cabeca->part), kLoja1)
                                     .arg(antes->classe.toInt())
                                     .arg(brl(*antes->part));
  EXPECT_TRUE(l.contains(esperadaCabeca)) << esperadaCabeca.toStdString();
  const QString ramo = QStringLiteral("%1 %2-ABC LOJA 2 1 150,00 3322-1199")
                           .arg(brl(CurvaAbc::Participacao(150, soma("select sum(a.ped_total)" + vendas() +
                                                                         " and a.ped_emissao between ? and ?",
                                                                     {jun1, jun30}))),
                                kLoja2);
  EXPECT_TRUE(l.contains(ramo)) << ramo.toStdString();

  qint64 total = 0;
  int comp = 0;
  for (const LinhaAbc& x : linhas)
    if (x.filial == "N") {
      total += x.total;
      comp += x.comp.toInt();
    }
  EXPECT_EQ(valoresApos(l, "Valor Total.............:"), QList<double>{total / 100.0});
  EXPECT_EQ(valoresApos(l, "Total Romaneios...:"), QList<double>{double(comp)});
  EXPECT_EQ(valoresApos(l, "Valor Médio...........:"), QList<double>{std::round(double(total) / comp) / 100.0});
  EXPECT_EQ(paginas->caption, "Curva Abc de Rezeza - Geral");
}

TEST_P(CurvaAbcTest, GeneralDesignLooksUpThePreviousPeriodOfBranchLinesToo) {
  // In May the group's head line names the second document, a June branch line.
  venda(9008, kLoja2, 1, dia(2026, 5, 22), 500, "P0902", 1);
  auto* w = janela<frmvenRelAbcGeral>("frmvenRelAbcGeral", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  corte(w, kCasosCorte[0]);
  rodaAbc(w, false);
  ASSERT_TRUE(paginas);
  const auto maio = esperadas(mai1, mai31, false, std::nullopt, Comparacao::Maior, 100, true);
  auto antes = std::find_if(maio.begin(), maio.end(), [](auto& x) { return x.clifor.startsWith(kLoja2) && x.filial == "N"; });
  ASSERT_NE(antes, maio.end());
  ASSERT_EQ(antes->total, 90000);
  const double junho = soma("select sum(a.ped_total)" + vendas() + " and a.ped_emissao between ? and ?", {jun1, jun30});
  const QString ramo = QStringLiteral("%1 %2-ABC LOJA 2 1 150,00 -83,33 %3 %4 3322-1199")
                           .arg(brl(CurvaAbc::Participacao(150, junho)), kLoja2)
                           .arg(antes->classe.toInt())
                           .arg(brl(*antes->part));
  const QStringList l = linhasPdf();
  EXPECT_TRUE(l.contains(ramo)) << ramo.toStdString();
  // The June head line finds only May's branch line of its document, which has no share.
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& x) {
    return x.endsWith(kLoja1 + "-ABC LOJA 1 1 650,00 3 216,67 3322-1100");
  }));
}

TEST_P(CurvaAbcTest, SellerDesignHasABlockAndContentsEntryPerSeller) {
  auto* w = janela<frmvenRelAbcGeralVend>("frmvenRelAbcGeralVend", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  corte(w, kCasosCorte[3]);  // maior que 0
  rodaAbc(w, false);
  ASSERT_TRUE(paginas);
  const auto linhas = esperadas(jun1, jun30, true, std::nullopt, Comparacao::Maior, 0, true);
  QStringList nomes;
  std::map<int, std::pair<qint64, int>> porSeller;
  for (const LinhaAbc& x : linhas) {
    const int v = x.vend.toInt();
    if (!porSeller.count(v)) {
      QSqlQuery q = cnnBanco.Run("select col_nome from colaboradores where emp_codigo = 1 and col_codigo = ?", {v});
      nomes << (q.next() ? q.value(0).toString() : QString());
    }
    auto& s = porSeller[v];
    if (x.filial == "N") {
      s.first += x.total;
      s.second += x.comp.toInt();
    }
  }
  EXPECT_EQ(toc(), nomes);
  const QStringList l = linhasPdf();
  QList<double> totais, romaneios;
  for (const auto& [v, s] : porSeller) {
    totais << s.first / 100.0;
    romaneios << s.second;
  }
  EXPECT_EQ(valoresApos(l, "Valor Total.............:"), totais);
  EXPECT_EQ(valoresApos(l, "Total Romaneios...:"), romaneios);
  // A heading per seller block (repeated on a page the block runs over).
  QStringList cabecalhos;
  for (const QString& x : l.filter("Vendedor:")) {
    const QString nome = x.section("Vendedor:", 1).section("Parâmetro de corte:", 0, 0).trimmed();
    if (cabecalhos.isEmpty() || cabecalhos.last() != nome) cabecalhos << nome;
  }
  EXPECT_EQ(cabecalhos, nomes);
  EXPECT_TRUE(l.join('\n').contains("acrCurvaABCGeralVend.rdf"));
  // The company's head line under seller 1: share of seller 1's June total.
  const double vendedor1 = soma("select sum(a.ped_total)" + vendas() + " and a.ped_emissao between ? and ? and a.col_codigo = 1",
                                {jun1, jun30});
  const bool achou = std::any_of(l.begin(), l.end(), [&](const QString& x) {
    return x.contains(QStringLiteral("%1 %2-ABC LOJA 1 1 650,00 3 216,67 62,50").arg(brl(100 * 650 / vendedor1), kLoja1));
  });
  EXPECT_TRUE(achou);
  // The sales without seller and those of a seller missing from colaboradores have no
  // seller's total: every share of their blocks (the blocks without a name) is 0,00.
  EXPECT_TRUE(l.contains(QStringLiteral("1 0,00 %1-ABC LOJA 2 0 120,00 1 120,00 3322-1199").arg(kLoja2)));
  static const QRegularExpression detalhe("^(?:\\d+ )?(-?[\\d.]+,\\d\\d) \\S+-");
  bool semNome = false;
  int semVendedor = 0;
  for (const QString& x : l) {
    if (x.contains("Vendedor:")) {
      semNome = x.section("Vendedor:", 1).section("Parâmetro de corte:", 0, 0).trimmed().isEmpty();
      continue;
    }
    const auto m = detalhe.match(x);
    if (!semNome || !m.hasMatch()) continue;
    ++semVendedor;
    EXPECT_EQ(m.captured(1), "0,00") << x.toStdString();
  }
  EXPECT_GT(semVendedor, 1);
}

// Names as long as the registers keep them: seller 1 (whose sales make the first block) and a
// customer of 60 characters print whole, each where its column is, over no other text.
TEST_P(CurvaAbcTest, SixtyCharacterSellerAndCustomerNamesPrintWholeInTheirPlaces) {
  const QString vendedor = QStringLiteral("MARIA APARECIDA CONCEIÇÃO DOS SANTOS OLIVEIRA FERNANDES LIMA");
  const QString cliente = QStringLiteral("DROGARIA E PERFUMARIA NOSSA SENHORA AUXILIADORA DO VALE AZUL");
  ASSERT_EQ(vendedor.size(), 60);
  ASSERT_EQ(cliente.size(), 60);
  cnnBanco.Execute("update colaboradores set col_nome = ? where emp_codigo = 1 and col_codigo = 1", {vendedor});
  const QString docto = QStringLiteral("33.444.555/0001-09");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_fone) values (?, ?, 2, '8133224455')",
                   {docto, cliente});
  venda(9010, docto, 1, dia(2026, 6, 8), 5000, "P0001", 1);

  struct Caso {
    const char* janela;
    bool porVendedor;
  };
  for (const Caso& c : {Caso{"frmvenRelAbcGeralVend", true}, Caso{"frmvenRelAbcGeral", false}}) {
    SCOPED_TRACE(c.janela);
    JanelaAbc* w = c.porVendedor
                       ? static_cast<JanelaAbc*>(janela<frmvenRelAbcGeralVend>(c.janela, "01/06/2026", "30/06/2026",
                                                                               "01/05/2026", "31/05/2026"))
                       : janela<frmvenRelAbcGeral>(c.janela, "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
    corte(w, kCasosCorte[3]);  // maior que 0
    rodaAbc(w, false);
    ASSERT_TRUE(paginas);
    const QStringList l = linhasPdf();
    // The page where the customer's line prints (the first of its seller's block: the largest total).
    const QList<reporttest::PdfPage> folhas = reporttest::pdfWordsOf(dir.filePath("saida.pdf"));
    const QString primeira = docto + "-DROGARIA";
    auto f = std::find_if(folhas.begin(), folhas.end(),
                          [&](const reporttest::PdfPage& x) { return !reporttest::wordBox(x, primeira).isEmpty(); });
    ASSERT_NE(f, folhas.end()) << l.join('\n').toStdString();
    const reporttest::PdfPage& p = *f;
    const double linhaCliente = reporttest::wordBox(p, primeira).top();
    // The last word of this text above the customer's line (the headings of its block).
    auto acima = [&](const QString& texto) {
      QRectF r;
      for (const reporttest::PdfWord& x : p.words)
        if (x.text == texto && x.box.top() < linhaCliente) r = x.box;
      return r;
    };
    const QRectF titCliente = acima("Cliente");
    const QRectF titVend = acima("Vend");
    const QRectF titOsc = acima("Oscilação");
    const QRectF anterior = acima("Anterior");
    ASSERT_FALSE(titCliente.isEmpty());
    ASSERT_FALSE(titVend.isEmpty());
    ASSERT_FALSE(titOsc.isEmpty());
    // "---- Mês Anterior ----" over the previous period's columns, on the line above the headings.
    EXPECT_GE(anterior.left(), titOsc.left() - 1);
    EXPECT_LT(anterior.bottom(), titOsc.top() + 1);
    EXPECT_GT(anterior.top(), titOsc.top() - 20);
    if (c.porVendedor) {
      // The seller's whole name on its own line, above the line of the cut and the headings.
      EXPECT_TRUE(l.contains("Vendedor: " + vendedor)) << l.mid(0, 30).join('\n').toStdString();
      const QRectF fim = acima("LIMA");
      const QRectF inicio = acima("MARIA");
      ASSERT_FALSE(fim.isEmpty());
      EXPECT_NEAR(fim.top(), inicio.top(), 1);
      EXPECT_LT(fim.bottom(), anterior.top() + 1);
      EXPECT_LT(fim.right(), p.size.width());
      EXPECT_TRUE(l.contains("Class. %Part Cliente Vend Total R$ Comp Média R$ Oscilação Class. %Part Telefone"));
    }
    // Every word of the customer's name, in order, in the customer column before the next column.
    const QStringList palavras = (docto + "-" + cliente).split(u' ');
    int i = 0;
    while (i < p.words.size() && p.words[i].text != palavras.first()) ++i;
    const double topo = p.words[i].box.top();
    for (const QString& x : palavras) {
      while (i < p.words.size() && !(p.words[i].text == x && p.words[i].box.left() >= titCliente.left() - 1 &&
                                     p.words[i].box.top() >= topo - 1))
        ++i;
      ASSERT_LT(i, p.words.size()) << x.toStdString();
      EXPECT_LE(p.words[i].box.right(), titVend.left()) << x.toStdString();
    }
  }
}

TEST_P(CurvaAbcTest, OnePeriodAndProductDesignsPrintTheirColumnsAndSums) {
  auto* m = janela<frmvenRelAbcMes>("frmvenRelAbcMes", "01/06/2026", "30/06/2026");
  corte(m, kCasosCorte[0]);
  rodaAbc(m, false);
  QStringList l = linhasPdf();
  EXPECT_TRUE(l.join('\n').contains("Curva ABC de Rezeza - Mês"));
  // The whole phone through the mask; branch lines without seller.
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& x) {
    return x.contains(kLoja2 + "-ABC LOJA 2 150,00 (81) 3322-1199");
  })) << l.join('\n').toStdString();

  auto* p = janela<frmvenRelAbcGeralProd>("frmvenRelAbcGeralProd", "01/06/2026", "30/06/2026", "01/05/2026", "31/05/2026");
  rodaAbc(p, false);
  ASSERT_TRUE(paginas);
  l = linhasPdf();
  const QString texto = l.join('\n');
  EXPECT_TRUE(texto.contains("Curva ABC de Rezeza por Produto"));
  EXPECT_TRUE(texto.contains("acrCurvaABCGeralProd.rdf"));
  EXPECT_EQ(paginas->caption, "Curva Abc de Rezeza por Produto");
  // A product of June alone: its previous block and oscillation empty.
  const auto so = std::find_if(l.begin(), l.end(), [](const QString& x) { return x.startsWith("P0901 - PRODUTO SO ATUAL"); });
  ASSERT_NE(so, l.end());
  EXPECT_TRUE(so->endsWith(" 2 0,00 300,00")) << so->toStdString();
  // The footer sums of the June and May values.
  QSqlQuery q = cnnBanco.Run("select sum(atual_valor), sum(ant_valor), sum(atual_qtde) from spool_curvabc_produto where estacao = ?",
                             {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(q.next());
  const QString soma = l.filter(brl(CurvaAbc::Numero(q.value(0)))).value(0);
  EXPECT_TRUE(soma.contains(brl(CurvaAbc::Numero(q.value(1))))) << soma.toStdString();
}

VESK_DB_SUITE(CurvaAbcTest);
VESK_DB_SUITE(CurvaProdutosEmpateTest);

// One session of the test above (VESK_ABC_* name its database, its period, its output and the
// file that tells it to read): station "CAIXA-UNICO" like the other one.
TEST(CurvaAbcTrabalhador, DISABLED_Sessao) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_ABC_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_ABC_CONEXAO"), QStringLiteral("CAIXA-UNICO"),
                                             QStringLiteral("ANA"));
  CurvaAbc::Passe p;
  p.ini = qEnvironmentVariable("VESK_ABC_INI");
  p.fin = qEnvironmentVariable("VESK_ABC_FIN");
  p.comparacao = Comparacao::Nenhuma;
  diz(QStringLiteral("GRAVADA %1").arg(CurvaAbc::Classifica(p)));
  postingtest::EsperaSinal(qEnvironmentVariable("VESK_ABC_SEGUE"), 60000);
  QSqlQuery q = cnnBanco.Run("select count(*), sum(total) from spool_curvabc_mes where estacao = ?",
                             {Sessao::EstacaoRelatorio()});
  if (q.next()) diz(QStringLiteral("LIDA %1 %2").arg(q.value(0).toInt()).arg(centavos(q.value(1))));
  q.finish();
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
