// The order window's plain rules: the instalment plan of a condition, the redistribution of a
// new first amount, the search keys and the order checks' variant of the header-check runner.

#include "sales/orders/RegrasPedido.h"
#include "sales/posting/StatusPedido.h"

#include "sales/posting/RegrasPagamento.h"

#include <gtest/gtest.h>

namespace {

using vb::Currency;
namespace Rp = RegrasPedido;

Currency pedC(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

QStringList linhasPlano(const xarray::XArray& a) {
  QStringList r;
  for (int i = 1; i <= a.UpperBound(1); ++i) {
    QStringList c;
    for (int j = 0; j <= a.UpperBound(2); ++j) c << a(i, j).toString();
    r << c.join('|');
  }
  return r;
}

struct CasoPlano {
  const char* nome;
  const char* total;
  QList<int> prazos;
  const char* carencia;
  const char* apartir;
  const char* diaMes;
  QDate pedido;
  std::optional<QDate> entrega;
  QStringList esperado;
};

TEST(RegrasPedidoPlano, CondicoesDaJanela) {
  const QList<CasoPlano> casos = {
      {"no terms: one instalment due on the order date", "100", {}, "M", "", "", QDate(2024, 3, 10), {},
       {" 1|10/03/2024|100,00"}},
      {"30/60/90 days, no grace", "100", {30, 60, 90}, "", "", "", QDate(2024, 3, 10), {},
       {" 1|09/04/2024|33,33", " 2|09/05/2024|33,33", " 3|08/06/2024|33,34"}},
      {"grace M, months from the month's end", "90", {1, 2, 3}, "M", "", "M", QDate(2024, 12, 10), {},
       {" 1|31/01/2025|30,00", " 2|28/02/2025|30,00", " 3|31/03/2025|30,00"}},
      {"grace Q second half", "10", {0}, "Q", "", "", QDate(2024, 5, 16), {}, {" 1|31/05/2024|10,00"}},
      {"grace Q first half", "10", {0}, "Q", "", "", QDate(2024, 5, 15), {}, {" 1|15/05/2024|10,00"}},
      {"grace D middle", "10", {0}, "D", "", "", QDate(2024, 5, 11), {}, {" 1|20/05/2024|10,00"}},
      {"grace S on a Sunday", "10", {0}, "S", "", "", QDate(2024, 5, 12), {}, {" 1|18/05/2024|10,00"}},
      {"from delivery", "10", {10}, "", "E", "", QDate(2024, 5, 1), QDate(2024, 5, 20), {" 1|30/05/2024|10,00"}},
      {"from delivery without one: the order date", "10", {10}, "", "E", "", QDate(2024, 5, 1), std::nullopt,
       {" 1|11/05/2024|10,00"}},
  };
  for (const CasoPlano& c : casos) {
    SCOPED_TRACE(c.nome);
    Rp::Condicao cond;
    cond.carencia = c.carencia;
    cond.apartir = c.apartir;
    cond.diaMes = c.diaMes;
    cond.prazos = c.prazos;
    xarray::XArray plano;
    Rp::CalculaParcelas(plano, pedC(c.total), cond, c.pedido, c.entrega);
    EXPECT_EQ(plano.UpperBound(2), Rp::kColunasParcelas);
    EXPECT_EQ(linhasPlano(plano), c.esperado);
  }
}

TEST(RegrasPedidoPlano, PrimeiraParcelaRedistribuida) {
  struct Caso {
    int n;
    const char* total;
    const char* primeira;
    QStringList resto;
  };
  const QList<Caso> casos = {{4, "100", "40,00", {"20,00", "20,00", "20,00"}},
                             {4, "100", "10,00", {"30,00", "30,00", "30,00"}},
                             {3, "100", "33,33", {"33,34", "33,33"}}};
  for (const Caso& c : casos) {
    Rp::Condicao cond;
    for (int i = 1; i <= c.n; ++i) cond.prazos << 30 * i;
    xarray::XArray plano;
    Rp::CalculaParcelas(plano, pedC(c.total), cond, QDate(2024, 1, 1), {});
    plano(1, 2) = QString::fromUtf8(c.primeira);
    RegrasPagamento::EspalhaPrimeira(plano, pedC(c.total));
    QStringList resto;
    for (int i = 2; i <= plano.UpperBound(1); ++i) resto << plano(i, 2).toString();
    EXPECT_EQ(resto, c.resto) << c.primeira;
  }
}

TEST(RegrasPedidoPesquisa, ChavesEConsulta) {
  Rp::ChavesPesquisa vazia;
  vazia.complemento = "A";
  vazia.nf = "0_____";
  vazia.romEnt = "0";
  EXPECT_FALSE(Rp::ExisteChavePesquisa(vazia));
  // Only the complement: nothing narrows the list.
  const Rp::Consulta c0 = Rp::SqlPesquisa(vazia, 1, 2);
  EXPECT_FALSE(c0.sql.contains("ped_compl ="));
  EXPECT_EQ(c0.valores.size(), 3);

  Rp::ChavesPesquisa k = vazia;
  k.numero = "15";
  k.data = QDate(2024, 3, 1);
  const Rp::Consulta c1 = Rp::SqlPesquisa(k, 1, 2);
  EXPECT_TRUE(c1.sql.contains("a.ped_numero = ? and a.ped_compl = ? and a.ped_data >= ? and a.ped_data < ?"));
  EXPECT_TRUE(c1.sql.endsWith("order by a.ped_compl, a.ped_numero"));
  EXPECT_EQ(c1.valores, (QVariantList{"999.999.999-99", 1, 2, qint64(15), "A", QDate(2024, 3, 1), QDate(2024, 3, 2)}));
  // A negative roster counts; a negative number or auxiliary does not.
  Rp::ChavesPesquisa r;
  r.romEnt = "-3";
  EXPECT_TRUE(Rp::ExisteChavePesquisa(r));
  r = {};
  r.numero = "-1";
  r.auxiliar = "0";
  EXPECT_FALSE(Rp::ExisteChavePesquisa(r));
}

// The order window cancels through the posting module's one table of transitions.
TEST(RegrasPedidoCancelamento, NovoStatus) {
  const auto novo = [](int atual) { return vendas::StatusDaAcao(vendas::AcaoDoStatus(atual)); };
  EXPECT_EQ(novo(0), 3);
  EXPECT_EQ(novo(1), 3);
  EXPECT_EQ(novo(3), 1);
  EXPECT_EQ(vendas::AcaoDoStatus(2), vendas::AcaoStatus::Recusar);
}

// ConsistePedido runs on the counter's header-check runner with the order window's inputs.
TEST(RegrasPedidoChecagens, ConsistePedidoCasos) {
  namespace Pg = RegrasPagamento;
  Pg::Cabecalho bom;
  bom.numero = "10";
  bom.complemento = "111";
  bom.docto = "111.111.111-11";
  bom.vendedor = bom.colab = bom.colabSer = bom.colabDev = true;
  bom.natureza = bom.data = bom.condicao = bom.tabela = true;
  bom.itens = 1;
  bom.abaAtual = 0;
  bom.abasDeLinhas = {1};
  bom.checaStatus = true;
  bom.campoStatus = "optStatus(1)";
  struct Caso {
    const char* nome;
    std::function<void(Pg::Cabecalho&)> muda;
    const char* mensagem;
    int aba;
    const char* campo;
  };
  const QList<Caso> casos = {
      {"number 0", [](Pg::Cabecalho& c) { c.numero = "0"; }, "O número do pedido deve ser diferente de zero!", -1, "tdbNumPed"},
      {"no complement", [](Pg::Cabecalho& c) { c.complemento = " "; },
       "O complemento do número do pedido deve estar preenchido!", -1, "tdbComplemto"},
      {"no customer", [](Pg::Cabecalho& c) { c.docto.clear(); }, "Selecione o cliente!", 0, "ucsCliFor"},
      {"no salesperson", [](Pg::Cabecalho& c) { c.vendedor = false; }, "Selecione o vendedor!", 0, "cmbVendedor"},
      {"no line salesperson", [](Pg::Cabecalho& c) { c.colab = false; }, "Selecione o vendedor!", 1, "cmbColab"},
      {"no nature", [](Pg::Cabecalho& c) { c.natureza = false; }, "Selecione a natureza da operação fiscal!", 0, "cmbNatOper"},
      {"no date", [](Pg::Cabecalho& c) { c.data = false; }, "A data do pedido deve estar preenchida!", 0, "tdbDataPed"},
      {"order without condition", [](Pg::Cabecalho& c) { c.condicao = false; }, "Selecione a condição de pagamento!", 0,
       "lstCondicoes"},
      {"no price table", [](Pg::Cabecalho& c) { c.tabela = false; }, "Selecione a tabela de preços!", 0, "lstTabelas"},
      {"cancelled status", [](Pg::Cabecalho& c) { c.statusRecusado = true; c.campoStatus = "optStatus(3)"; },
       "Apenas PEDIDOS ou ORÇAMENTOS podem ser incluídos ou alterados!\rPara confirmar um pedido utilize a opção "
       "Rezeza\\Confirmação...\rPara cancelar utilize o botão Excluir. ",
       0, "optStatus(3)"},
      {"no line on the instalments page", [](Pg::Cabecalho& c) { c.itens = 0; c.abaAtual = 2; },
       "Adicione ao menos um item ao pedido!", 1, "tdbCodigo"},
  };
  QStringList estados;
  const auto anota = [&](const QString& s) { estados << s; };
  const auto semConvenio = [] { return std::optional<bool>(false); };
  EXPECT_FALSE(Pg::ConsisteCabecalho(bom, anota, semConvenio));
  EXPECT_TRUE(estados.contains("Consistindo status do pedido..."));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pg::Cabecalho x = bom;
    c.muda(x);
    const auto f = Pg::ConsisteCabecalho(x, anota, semConvenio);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(f->aba, c.aba);
    EXPECT_EQ(f->campo, QString::fromUtf8(c.campo));
  }
  // A quote may go without a condition; the items page passes without lines.
  Pg::Cabecalho q = bom;
  q.condicao = false;
  q.orcamento = true;
  q.itens = 0;
  q.abaAtual = 1;
  EXPECT_FALSE(Pg::ConsisteCabecalho(q, anota, semConvenio));
}

TEST(RegrasPedidoChecagens, ConfereParcelas) {
  namespace Pg = RegrasPagamento;
  struct Caso {
    QStringList datas, valores;
    const char* total;
    const char* mensagem;  // "" accepted
  };
  const QList<Caso> casos = {
      {{"10/03/2024", "10/04/2024"}, {"50,00", "50,00"}, "100", ""},
      {{"10/03/2024", "10/03/2024"}, {"50,00", "50,00"}, "100", ""},
      {{"10/03/2024", "10/04/2024"}, {"50,00", "49,99"}, "100", "Total das Parcelas não confere com total do Pedido."},
      {{"10/03/2024", "09/03/2024"}, {"50,00", "50,00"}, "100", "Vencimento da 2ª Parcela menor que o da 1ª."},
      {{"09/03/2024"}, {"100,00"}, "100", "Vencimento da 1ª Parcela menor que a data da venda."},
      {{"xx"}, {"100,00"}, "100", "Vencimento da 1ª Parcela inválido."},
      {{"10/03/2024"}, {"abc"}, "100", "Valor da 1ª Parcela inválido."},
      {{}, {}, "0", ""},
      {{}, {}, "1", "Total das Parcelas não confere com total do Pedido."},
  };
  for (const Caso& c : casos) {
    xarray::XArray p(1, 0, 0, 2);
    for (qsizetype i = 0; i < c.datas.size(); ++i) {
      const int l = p.AppendRow();
      p(l, 0) = " " + QString::number(l);
      p(l, 1) = c.datas[i];
      p(l, 2) = c.valores[i];
    }
    const auto m = Pg::ConfereParcelas(p, QDate(2024, 3, 10), pedC(c.total));
    EXPECT_EQ(m.value_or(QString()), QString::fromUtf8(c.mensagem)) << c.datas.join(',').toStdString();
  }
}

}  // namespace
