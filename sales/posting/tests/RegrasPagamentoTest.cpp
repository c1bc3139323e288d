// The payment rules without the window: condition labels, grace and due dates, the plan and
// its spreading, the amount received, species and change, the card document, the cheque
// checks, the nature-of-operation lookup, the credit judgement and the header checks.

#include "sales/posting/RegrasPagamento.h"

#include "sales/posting/RegrasVenda.h"

#include <gtest/gtest.h>

using vb::Currency;
namespace Pg = RegrasPagamento;

namespace regraspagamentotest {

Currency C(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

QStringList valores(const xarray::XArray& plano, int coluna) {
  QStringList r;
  for (int l = 1; l <= plano.UpperBound(1); ++l) r << plano(l, coluna).toString();
  return r;
}

TEST(RegrasPagamento, ConditionLabelsAndSignedPercentage) {
  EXPECT_EQ(Pg::RotuloAlteracao("-", C("5")), "Desconto de 5,00%");
  EXPECT_EQ(Pg::RotuloAlteracao("+", C("1234,5")), "Acréscimo de 1.234,50%");
  EXPECT_EQ(Pg::RotuloAlteracao("", C("0")), "Desconto de 0,00%");
  EXPECT_EQ(Pg::RotuloParcelas(0), "1 parcela");
  EXPECT_EQ(Pg::RotuloParcelas(1), "1 parcela");
  EXPECT_EQ(Pg::RotuloParcelas(3), "3 parcelas");
  EXPECT_EQ(Pg::PercentualAssinado("+", C("10")), C("10"));
  EXPECT_EQ(Pg::PercentualAssinado("-", C("10")), C("-10"));
}

TEST(RegrasPagamento, DivisionToTheCentIsExactHalfToEven) {
  EXPECT_EQ(Pg::DivideCentavos(C("100"), 3), C("33,33"));
  EXPECT_EQ(Pg::DivideCentavos(C("0,05"), 2), C("0,02"));   // 0,025 -> even cent
  EXPECT_EQ(Pg::DivideCentavos(C("0,07"), 2), C("0,04"));   // 0,035 -> even cent
  EXPECT_EQ(Pg::DivideCentavos(C("0,2999"), 10), C("0,03")); // 0,02999 no double rounding
  EXPECT_EQ(Pg::DivideCentavos(C("-100"), 3), C("-33,33"));
}

TEST(RegrasPagamento, GraceStartDates) {
  struct Caso {
    QDate base;
    const char* carencia;
    QDate inicio;
  } const casos[] = {
      {{2024, 3, 15}, "Q", {2024, 3, 15}},  {{2024, 3, 16}, "Q", {2024, 3, 31}},
      {{2024, 5, 10}, "D", {2024, 5, 10}},  {{2024, 5, 11}, "D", {2024, 5, 20}},
      {{2024, 5, 21}, "D", {2024, 5, 31}},  {{2023, 12, 21}, "D", {2023, 12, 31}},
      {{2024, 2, 5}, "M", {2024, 2, 29}},   {{2024, 3, 13}, "S", {2024, 3, 16}},
      {{2024, 3, 16}, "S", {2024, 3, 16}},  {{2024, 3, 17}, "S", {2024, 3, 23}},
      {{2024, 3, 13}, "T", {2024, 3, 13}},  {{2024, 3, 13}, "", {2024, 3, 13}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Pg::InicioPrazos(c.base, c.carencia), c.inicio) << c.base.toString().toStdString() << " " << c.carencia;
  // Months from the end of February, and days; every term from the start.
  EXPECT_EQ(Pg::Vencimento({2024, 2, 29}, 1, true), QDate(2024, 3, 29));
  EXPECT_EQ(Pg::Vencimento({2024, 2, 29}, 2, true), QDate(2024, 4, 29));
  EXPECT_EQ(Pg::Vencimento({2024, 1, 31}, 1, true), QDate(2024, 2, 29));
  EXPECT_EQ(Pg::Vencimento({2024, 1, 31}, 30, false), QDate(2024, 3, 1));
}

TEST(RegrasPagamento, PlanValuesAddUpAndTheLastTakesTheRest) {
  xarray::XArray plano;
  const QList<Pg::Prazo> prazos = {{30, "000000001"}, {60, "000000002"}, {90, ""}, {120, "x"}, {150, "y"}};
  Pg::MontaPlano(plano, C("100"), 3, prazos, {2024, 3, 1}, false);
  EXPECT_EQ(valores(plano, 0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(valores(plano, 1), QStringList({"31/03/2024", "30/04/2024", "30/05/2024"}));
  EXPECT_EQ(valores(plano, 2), QStringList({"33,33", "33,33", "33,34"}));
  EXPECT_EQ(valores(plano, 3), QStringList({"000000001", "000000002", ""}));
  EXPECT_EQ(Pg::SomaPlano(plano), C("100"));
  Pg::MontaPlano(plano, C("1000,01"), 5, prazos, {2024, 3, 1}, true);
  EXPECT_EQ(valores(plano, 2), QStringList({"200,00", "200,00", "200,00", "200,00", "200,01"}));
  EXPECT_EQ(Pg::SomaPlano(plano), C("1000,01"));
  EXPECT_EQ(plano(5, 1).toString(), "01/09/2036");  // 150 months
}

TEST(RegrasPagamento, PlanWithoutTermsTakesTheKindOfOrderOne) {
  xarray::XArray tipos(1, 0, 0, 2);
  auto tipo = [&](const char* d, const char* o, const char* c) {
    const int l = tipos.AppendRow();
    tipos(l, 0) = QString::fromUtf8(d);
    tipos(l, 1) = QString::fromUtf8(o);
    tipos(l, 2) = QString::fromUtf8(c);
  };
  xarray::XArray plano;
  Pg::PlanoSemPrazos(plano, C("55,5"), {2026, 3, 10}, tipos);  // no kinds at all
  EXPECT_EQ(valores(plano, 3), QStringList({"000000001"}));
  tipo("Recebido (caixa)", "1", "000000002");
  tipo("Prazo", "2", "000000001");
  Pg::PlanoSemPrazos(plano, C("55,5"), {2026, 3, 10}, tipos);
  EXPECT_EQ(valores(plano, 0), QStringList({"1"}));
  EXPECT_EQ(valores(plano, 1), QStringList({"10/03/2026"}));
  EXPECT_EQ(valores(plano, 2), QStringList({"55,50"}));
  EXPECT_EQ(valores(plano, 3), QStringList({"000000002"}));
}

TEST(RegrasPagamento, ANewFirstValueIsSpreadOverTheOthers) {
  xarray::XArray plano;
  const QList<Pg::Prazo> prazos = {{0, ""}, {30, ""}, {60, ""}, {90, ""}};
  Pg::MontaPlano(plano, C("100"), 4, prazos, {2024, 3, 1}, false);
  plano(1, 2) = "10,00";
  Pg::EspalhaPrimeira(plano, C("100"));
  EXPECT_EQ(valores(plano, 2), QStringList({"10,00", "30,00", "30,00", "30,00"}));
  plano(1, 2) = "0,01";
  Pg::EspalhaPrimeira(plano, C("100"));
  EXPECT_EQ(valores(plano, 2), QStringList({"0,01", "33,33", "33,33", "33,33"}));
  EXPECT_EQ(Pg::SomaPlano(plano), C("100"));
  Pg::MontaPlano(plano, C("100"), 1, prazos, {2024, 3, 1}, false);
  plano(1, 2) = "80,00";
  Pg::EspalhaPrimeira(plano, C("100"));
  EXPECT_EQ(valores(plano, 2), QStringList({"80,00"}));
}

TEST(RegrasPagamento, ReceivedAmountSpeciesAndChange) {
  xarray::XArray plano(1, 3, 0, 3);
  const char* linhas[][2] = {{"10,005", "000000002"}, {"20,00", "000000001"}, {"30,00", "000000002"}};
  for (int l = 1; l <= 3; ++l) {
    plano(l, 2) = QString::fromUtf8(linhas[l - 1][0]);
    plano(l, 3) = QString::fromUtf8(linhas[l - 1][1]);
  }
  EXPECT_EQ(Pg::ValorRecebido(plano), C("40,00"));  // 40,005 to the even cent
  xarray::XArray especies(1, 0, 0, 2);
  EXPECT_EQ(Pg::RecusaEspecie(especies, false, "DINHEIRO", C("1")), "Informe a espécie!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "DINHEIRO", C("0")), "O valor deve ser maior que zero!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "DINHEIRO", C("50")), "");
  const int l = especies.AppendRow();
  especies(l, 0) = "1";
  especies(l, 1) = "DINHEIRO";
  especies(l, 2) = QVariant::fromValue(C("50"));
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "DINHEIRO", C("1")), "Já existe um valor lançado para esta espécie!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "DINHEIRO", C("-1")), "O valor deve ser maior que zero!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "Dinheiro", C("1")), "");  // exact text only
  EXPECT_EQ(Pg::SomaEspecies(especies), C("50"));
  EXPECT_EQ(Pg::Troco(C("50"), C("42,3")), C("7,7"));
  EXPECT_EQ(Pg::Troco(C("40"), C("42,3")), Currency());
  EXPECT_EQ(Pg::RotuloMoeda("Troco: ", "R$", C("7,7")), "Troco: R$ 7,70");
}

TEST(RegrasPagamento, TheSpeciesSplitIsLaidCheckedAndHandedToThePostingAlike) {
  xarray::XArray especies(1, 0, 0, 2);
  // The delivery finish words the value refusal its own way; the other refusals are shared.
  const QString entrega = QStringLiteral("O valor deve ser maior do que zero!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, false, "DINHEIRO", C("0"), entrega), "Informe a espécie!");
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "DINHEIRO", C("0"), entrega), entrega);
  EXPECT_EQ(Pg::LancaEspecie(especies, 1, "DINHEIRO", C("30,004")), 1);
  EXPECT_EQ(Pg::LancaEspecie(especies, QStringLiteral("4"), "CARTAO", C("12,5")), 2);
  EXPECT_EQ(Pg::RecusaEspecie(especies, true, "CARTAO", C("1"), entrega), "Já existe um valor lançado para esta espécie!");
  EXPECT_EQ(Pg::SomaEspecies(especies), C("42,504"));
  // Both sides are taken to the cent before they are compared.
  EXPECT_TRUE(Pg::EspeciesCobrem(especies, C("42,50")));
  EXPECT_TRUE(Pg::EspeciesCobrem(especies, C("42,504")));
  EXPECT_FALSE(Pg::EspeciesCobrem(especies, C("42,505")));
  EXPECT_FALSE(Pg::EspeciesCobrem(especies, C("42,51")));
  EXPECT_TRUE(Pg::EspeciesCobrem(xarray::XArray(1, 0, 0, 2), Currency()));
  // A split short of the money received says how much is missing.
  EXPECT_EQ(Pg::ConfereEspecies(especies, C("42,50")), std::nullopt);
  EXPECT_EQ(Pg::ConfereEspecies(especies, C("1.050,004")),
            "O valor da divisão por espécie não confere com o valor do documento! Faltam 1.007,50 para o valor recebido "
            "de 1.050,00.");
  const auto doc = Pg::EspeciesDoDocumento(especies);
  ASSERT_EQ(doc.size(), 2);
  EXPECT_EQ(doc[0].esp_codigo, 1);
  EXPECT_EQ(doc[0].descricao, "DINHEIRO");
  EXPECT_EQ(doc[0].valor, C("30,004"));
  EXPECT_EQ(doc[1].esp_codigo, 4);  // a code kept as text
  EXPECT_EQ(doc[1].valor, C("12,5"));
  EXPECT_TRUE(Pg::SqlEspecies(Pg::OrdemEspecies::Codigo).endsWith("where esp_desabilitado = 'N' order by esp_codigo"));
  EXPECT_TRUE(Pg::SqlEspecies(Pg::OrdemEspecies::Descricao).endsWith("order by esp_descricao"));
}

TEST(RegrasPagamento, AnotherStateIsJudgedAsEachWindowJudgesIt) {
  struct Caso {
    const char *empresa, *parte;
    bool exata, transferencia;
  } casos[] = {
      {"SP", "SP", false, false}, {"SP", "RJ", true, true}, {"SP", "", true, false}, {"SP", "sp", true, false},
      {"", "", false, false},     {"", "SP", true, true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Pg::OutroEstado(c.empresa, c.parte), c.exata) << c.empresa << "/" << c.parte;
    EXPECT_EQ(Pg::OutroEstado(c.empresa, c.parte, Pg::ComparaEstado::VazioMesmoEstado), c.transferencia)
        << c.empresa << "/" << c.parte;
  }
}

TEST(RegrasPagamento, CardDocument) {
  EXPECT_EQ(Pg::DocumentoCartao(12, 45), "00000012/000046");
  EXPECT_EQ(Pg::DocumentoCartao(3, 1234567), "00000003/1234568");
}

TEST(RegrasPagamento, ChequeRefusalsInOrder) {
  xarray::XArray plano(1, 3, 0, 3);
  const char* vencimentos[] = {"10/04/2024", "10/05/2024", "10/06/2024"};
  for (int l = 1; l <= 3; ++l) {
    plano(l, 0) = QString::number(l);
    plano(l, 1) = QString::fromLatin1(vencimentos[l - 1]);
    plano(l, 2) = "10,00";
  }
  const Pg::Cheque bom{"001", "1234", "5678", "000123", "2", "JOAO", "111", QDate(2024, 5, 10), C("10")};
  EXPECT_FALSE(Pg::ConsisteCheque(bom, plano));
  struct Caso {
    std::function<void(Pg::Cheque&)> muda;
    const char* mensagem;
    const char* campo;
  } const casos[] = {
      {[](Pg::Cheque& c) { c.data.reset(); c.valor = Currency(); }, "Informe a data do cheque!", "tdbChData"},
      {[](Pg::Cheque& c) { c.parcela = "  "; c.banco.clear(); }, "Informe a parcela referente ao cheque!", "tdbChParcela"},
      {[](Pg::Cheque& c) { c.parcela = "4"; }, "Parcela Inválida.", "tdbChParcela"},
      {[](Pg::Cheque& c) { c.parcela = "-1"; }, "Parcela Inválida.", "tdbChParcela"},
      {[](Pg::Cheque& c) { c.parcela = "0"; }, "Parcela Inválida.", "tdbChParcela"},
      {[](Pg::Cheque& c) { c.data = QDate(2024, 5, 9); c.valor = Currency(); },
       "Vencimento do cheque menor que o vencimento da parcela!", "tdbChData"},
      {[](Pg::Cheque& c) { c.valor = C("-1"); c.banco.clear(); }, "O valor do cheque deve ser maior do que zero!", "tdbChValor"},
      {[](Pg::Cheque& c) { c.banco = " "; c.agencia.clear(); }, "O código do banco deve ser informado!", "tdbChBanco"},
      {[](Pg::Cheque& c) { c.agencia.clear(); c.conta.clear(); }, "O código da Agência deve ser informada!", "tdbChAgencia"},
      {[](Pg::Cheque& c) { c.conta.clear(); c.numero.clear(); }, "O código da conta deve ser informada!", "tdbChConta"},
      {[](Pg::Cheque& c) { c.numero.clear(); }, "O número do cheque deve ser informado!", "tdbChNumero"},
  };
  for (const auto& caso : casos) {
    Pg::Cheque c = bom;
    caso.muda(c);
    const auto r = Pg::ConsisteCheque(c, plano);
    ASSERT_TRUE(r) << caso.mensagem;
    EXPECT_EQ(r->mensagem, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(r->campo, caso.campo);
  }
  xarray::XArray cheques(1, 0, 0, 8);
  Pg::Cheque c = bom;
  c.banco = " 001 ";
  Pg::IncluiCheque(cheques, c);
  EXPECT_EQ(cheques(1, 0).toString(), "001");
  EXPECT_EQ(cheques(1, 4).toString(), "10/05/2024");
  EXPECT_EQ(Pg::ProximoNumero("000123"), "124");
  EXPECT_EQ(Pg::ProximoNumero(""), "1");
  EXPECT_EQ(Pg::LinhaParcela(plano, "2"), 2);
  EXPECT_FALSE(Pg::LinhaParcela(plano, "2.5"));
  EXPECT_FALSE(Pg::LinhaParcela(xarray::XArray(1, 0, 0, 3), "1"));
}

TEST(RegrasPagamento, LocNOMatchesCodeAndComplementExactly) {
  const QStringList lista = {"(5102)   VENDA", "(5102/1)   VENDA 1", "(6102/1)   VENDA FORA", "(5405)   VENDA A/B"};
  EXPECT_EQ(Pg::LocNO(lista, "5102", ""), 0);
  EXPECT_EQ(Pg::LocNO(lista, "5102", "1"), 1);
  EXPECT_EQ(Pg::LocNO(lista, "6102", "1"), 2);
  EXPECT_EQ(Pg::LocNO(lista, "5405", ""), 3);  // a "/" in the description is no complement
  EXPECT_EQ(Pg::LocNO(lista, "6102", ""), 0);  // none: the first
  EXPECT_EQ(Pg::LocNO({"(5102/1)   VENDA 1", "(5102)   VENDA"}, "5102", ""), 1);
  EXPECT_EQ(Pg::NaturezaPadrao("5102;1"), std::make_pair(QString("5102"), QString("1")));
  EXPECT_EQ(Pg::NaturezaPadrao("5102"), std::make_pair(QString("5102"), QString()));
}

TEST(RegrasPagamento, CreditJudgement) {
  const QString cr = "\r";
  struct Caso {
    const char* status;
    const char* limite;
    std::optional<Currency> vencidas, aVencer;
    bool testa;
    bool bloqueia;
    QStringList mensagens;
  } const casos[] = {
      {"5", "1000", C("0"), C("0"), false, true, {"Este Cliente esta bloqueado, verifique no cadastro!"}},
      {"4", "99999999,99", std::nullopt, std::nullopt, true, false, {}},
      {"4", "1000", C("0"), C("1000"), true, true,
       {"Este Cliente possui contas em aberto." + cr + "A vencer: 1.000,00",
        "Cliente já atingiu seu limite de compra." + cr + "Vencidas: 0,00" + cr + "A vencer: 1.000,00" + cr +
            "Limite  : 1.000,00"}},
      {"4", "1000", C("0"), C("1000"), false, false, {"Este Cliente possui contas em aberto." + cr + "A vencer: 1.000,00"}},
      {"4", "5000", C("200"), C("0"), true, true,
       {"Este Cliente possui contas em aberto." + cr + "Vencidas: 200,00" + cr + "A vencer: 0,00"}},
      {"4", "0", C("0"), C("0"), true, true,
       {"Cliente já atingiu seu limite de compra." + cr + "Vencidas: 0,00" + cr + "A vencer: 0,00" + cr + "Limite  : 0,00"}},
      {"3", "1000", std::nullopt, std::nullopt, true, true, {"Este Cliente esta bloqueado, verifique no cadastro!"}},
  };
  for (const auto& c : casos) {
    const auto r = Pg::AvaliaLimite(c.status, C(c.limite), c.vencidas, c.aVencer, c.testa);
    EXPECT_EQ(r.bloqueia, c.bloqueia) << c.status << " " << c.limite;
    EXPECT_EQ(r.mensagens, c.mensagens) << c.status << " " << c.limite;
  }
}

TEST(RegrasPagamento, HeaderChecksFailOneAtATime) {
  Pg::Cabecalho bom;
  bom.numero = "12";
  bom.complemento = "A";
  bom.docto = "111.444.777-35";
  bom.vendedor = bom.colab = bom.colabSer = bom.colabDev = bom.natureza = bom.data = bom.condicao = bom.tabela = true;
  bom.itens = 1;
  struct Caso {
    std::function<void(Pg::Cabecalho&)> muda;
    const char* mensagem;
    int aba;
    const char* campo;
  } const casos[] = {
      {[](auto& c) { c.numero = "0"; c.complemento.clear(); }, "O número do pedido deve ser diferente de zero!", -1, "tdbNumPed"},
      {[](auto& c) { c.numero = ""; }, "O número do pedido deve ser diferente de zero!", -1, "tdbNumPed"},
      {[](auto& c) { c.complemento = "   "; }, "O complemento do número do pedido deve estar preenchido!", -1, "tdbComplemto"},
      {[](auto& c) { c.docto.clear(); }, "Selecione o cliente!", 0, "ucsCliFor"},
      {[](auto& c) { c.vendedor = false; }, "Selecione o vendedor!", 0, "cmbVendedor"},
      {[](auto& c) { c.colab = false; }, "Selecione o vendedor!", 1, "cmbColab"},
      {[](auto& c) { c.colabSer = false; }, "Selecione o vendedor!", 2, "cmbColabSer"},
      {[](auto& c) { c.colabDev = false; }, "Selecione o vendedor!", 4, "cmbColabDev"},
      {[](auto& c) { c.natureza = false; }, "Selecione a natureza da operação fiscal!", 0, "cmbNatOper"},
      {[](auto& c) { c.convenio = true; c.docto.clear(); c.nomeDigitado = "AVULSO"; },
       "Esse cliente não está relacionado à nenhum convênio! Relacione-o através da opção 'Dados para Faturamento' no "
       "cadastro de Clientes.",
       -1, "ucsCliFor"},
      {[](auto& c) { c.data = false; }, "A data do pedido deve estar preenchida!", 0, "tdbDataPed"},
      {[](auto& c) { c.condicao = false; }, "Selecione a condição de pagamento!", 0, "lstCondicoes"},
      {[](auto& c) { c.tabela = false; }, "Selecione a tabela de preços!", 0, "lstTabelas"},
      {[](auto& c) { c.itens = 0; c.abaAtual = 3; }, "Adicione ao menos um item ao pedido!", 1, "tdbCodigo"},
      {[](auto& c) { c.devolvidos = C("0,01"); }, "Selecione o tipo da devolução!", 4, "cmbCodigo"},
  };
  QStringList status;
  auto anota = [&](const QString& t) { status << t; };
  auto semConvenio = [&]() -> std::optional<bool> { return bom.docto == "x"; };
  EXPECT_FALSE(Pg::ConsisteCabecalho(bom, anota, semConvenio));
  EXPECT_EQ(status.size(), 10);  // no returned goods: the return type is not looked at
  for (const auto& caso : casos) {
    Pg::Cabecalho c = bom;
    caso.muda(c);
    const auto f = Pg::ConsisteCabecalho(c, anota, semConvenio);
    ASSERT_TRUE(f) << caso.mensagem;
    EXPECT_EQ(f->mensagem, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(f->aba, caso.aba);
    EXPECT_EQ(f->campo, caso.campo);
  }
  // What passes: a typed buyer, a quote without condition, no lines while on the items or
  // services page, a returned-goods total that rounds to zero, an agreement with a terminal.
  Pg::Cabecalho c = bom;
  c.docto.clear();
  c.nomeDigitado = "AVULSO";
  c.condicao = false;
  c.orcamento = true;
  c.itens = 0;
  c.abaAtual = 2;
  c.devolvidos = C("0,004");
  EXPECT_FALSE(Pg::ConsisteCabecalho(c, anota, semConvenio));
  c = bom;
  c.convenio = true;
  EXPECT_FALSE(Pg::ConsisteCabecalho(c, anota, [] { return std::optional<bool>(true); }));
  // A failed read of the billing row: false without a message of its own.
  const auto f = Pg::ConsisteCabecalho(c, anota, [] { return std::optional<bool>(); });
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->mensagem.isEmpty());
}

}  // namespace regraspagamentotest

namespace regraspagamentotest {

TEST(RegrasVenda, ContinuousUseDaysTakeTheNumbersAsTheyAre) {
  struct Caso {
    const char *qtde, *emb, *consumo;
    std::optional<int> dias;
  } const casos[] = {
      {"2", "30", "1", 60}, {"1", "20", "0,5", 40}, {"1", "20", "3", 7}, {"1", "20", "8", 2},
      {"1", "30", "8", 4},  {"1,5", "10", "1", 15}, {"1", "0", "1", 0},  {"1", "20", "0", std::nullopt},
      {"1", "20", "-1", std::nullopt}, {"10000", "10", "1", std::nullopt}, {"3276,7", "10", "1", 32767},
  };
  for (const auto& c : casos)
    EXPECT_EQ(RegrasVenda::DiasContinuo(C(c.qtde), C(c.emb), C(c.consumo)), c.dias) << c.qtde << " " << c.emb << " " << c.consumo;
}

}  // namespace regraspagamentotest
