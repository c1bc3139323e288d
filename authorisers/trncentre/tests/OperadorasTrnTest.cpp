#include "authorisers/trncentre/OperadorasTrn.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace nv = Novartis;

// A line of the operator table with its fields at their columns.
QString linhaOperadora(const char* nome, const char* tipo, char m1 = ' ', const char* r1 = "", char m2 = ' ',
                       const char* r2 = "", char m3 = ' ', const char* r3 = "") {
  QString l = QString::fromLatin1(nome).leftJustified(20, ' ') + QString::fromLatin1(tipo).leftJustified(8, ' ');
  auto poe = [&l](int coluna, const QString& t) {
    if (l.size() < coluna - 1) l = l.leftJustified(coluna - 1, ' ');
    l = l.left(coluna - 1) + t + l.mid(coluna - 1 + t.size());
  };
  poe(29, QString(QChar(m1)));
  poe(34, QString::fromLatin1(r1).leftJustified(20, ' '));
  poe(54, QString(QChar(m2)));
  poe(59, QString::fromLatin1(r2).leftJustified(20, ' '));
  poe(79, QString(QChar(m3)));
  poe(84, QString::fromLatin1(r3));
  return l;
}

QList<nv::LinhaOperadora> tabela(const QStringList& linhas) {
  QList<nv::LinhaOperadora> t;
  for (const QString& l : linhas) t << nv::DesmontaOperadora(l);
  return t;
}

TEST(TrnOperadoras, LeituraENomes) {
  QTemporaryDir dir;
  const QString arq = dir.filePath("TCTB_OPR.TXT");
  EXPECT_TRUE(nv::LeOperadoras(arq).isEmpty());  // missing: no rows, no message
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((linhaOperadora("NOVA RTIS", "TRNCENTR", 'N', "CEP") + "\r\n" + linhaOperadora("TRNCENTR", "TRNCENTR") + "\r\n").toLatin1());
  f.close();
  const auto t = nv::LeOperadoras(arq);
  ASSERT_EQ(t.size(), 2);
  EXPECT_EQ(t[0].nome, "NOVARTIS");  // the inner blank removed
  EXPECT_EQ(t[0].tipo, "TRNCENTR");
  EXPECT_EQ(t[0].campo[0].marca, QChar('N'));
  EXPECT_TRUE(t[0].campo[0].nomeia("CEP"));
  // the listed name matches no line: nothing changes, no additional data
  const nv::CamposPortador antes{true, false, false, true};
  const nv::CamposPortador c = nv::AplicaOperadora(t, "NOVARTIS", antes);
  EXPECT_TRUE(c.cep && c.prescritor && !c.cpf);
  EXPECT_TRUE(nv::DadosAdicionais(t, "NOVARTIS", {"12345678", "", "", "", ""}).isEmpty());
}

TEST(TrnOperadoras, CamposPedidosPorOperadora) {
  struct Caso {
    const char* nome;
    QString linha;
    bool cep, cpf, codEstab, prescritor;
  };
  const Caso casos[] = {
      {"cep e estabelecimento", linhaOperadora("OPA", "TRNCENTR", 'N', "CEP", 'Y', "Numero do Estab."), true, false, true, false},
      {"cpf de TRNCENTR pelo campo 2", linhaOperadora("OPA", "TRNCENTR", 'A', "CEP", 'N', "CPF"), true, true, false, false},
      {"marca desconhecida", linhaOperadora("OPA", "TRNCENTR", 'X', "CEP", 'Z', "CPF"), false, false, false, false},
      {"ADM_TS25 com prescritor no campo 3", linhaOperadora("OPA", "ADM_TS25", 'A', "UF/CRM", 'N', "CPF", 'A', "UF/CRM"), false,
       true, false, true},
      {"ADM_TS25 sem campo 3", linhaOperadora("OPA", "ADM_TS25", 'A', "UF/CRM", 'N', "CPF"), false, true, false, false},
      {"outro tipo não muda nada", linhaOperadora("OPA", "OUTRO", 'N', "CEP", 'N', "CPF"), false, false, false, false},
  };
  for (const Caso& c : casos) {
    const nv::CamposPortador r = nv::AplicaOperadora(tabela({c.linha}), "OPA", {});
    EXPECT_EQ(r.cep, c.cep) << c.nome;
    EXPECT_EQ(r.cpf, c.cpf) << c.nome;
    EXPECT_EQ(r.codEstab, c.codEstab) << c.nome;
    EXPECT_EQ(r.prescritor, c.prescritor) << c.nome;
  }
  // a shorter name matches both lines; the later one decides
  const auto t = tabela({linhaOperadora("OPA", "TRNCENTR", 'N', "CEP"), linhaOperadora("OPABC", "TRNCENTR", ' ', "", 'N', "CPF")});
  const nv::CamposPortador r = nv::AplicaOperadora(t, "OPA", {});
  EXPECT_FALSE(r.cep);
  EXPECT_TRUE(r.cpf);
  EXPECT_EQ(nv::AplicaOperadora(t, "OPABC", {}).cpf, true);
}

TEST(TrnOperadoras, DadosAdicionais) {
  struct Caso {
    const char* nome;
    QString linha;
    nv::DadosPortador d;
    const char* esperado;
  };
  const Caso casos[] = {
      {"cep de 7 dígitos", linhaOperadora("OPA", "TRNCENTR", 'N', "CEP"), {"1234567", "", "", "", ""}, "071234567 "},
      {"cep de 8 dígitos", linhaOperadora("OPA", "TRNCENTR", 'N', "CEP"), {"12345678", "", "", "", ""}, "0812345678"},
      {"prescritor curto", linhaOperadora("OPA", "ADM_TS25", 'A', "UF/CRM"), {"", "SP", "1234567", "", ""}, "09SP1234567"},
      {"prescritor de 10", linhaOperadora("OPA", "ADM_TS25", 'A', "UF/CRM"), {"", "SP", "12345678", "", ""}, "010SP12345678"},
      {"estabelecimento de 3", linhaOperadora("OPA", "TRNCENTR", ' ', "", 'N', "Numero do Estab."), {"", "", "", "123", ""},
       "0300123"},
      {"cpf", linhaOperadora("OPA", "ADM_TS25", ' ', "", 'N', "CPF"), {"", "", "", "", "11144477735"}, "1111144477735"},
      {"marca A no cep não envia", linhaOperadora("OPA", "TRNCENTR", 'A', "CEP"), {"12345678", "", "", "", ""}, ""},
      {"cep e cpf juntos", linhaOperadora("OPA", "TRNCENTR", 'N', "CEP", 'N', "CPF"), {"12345678", "", "", "", "123"},
       "08123456783123"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(nv::DadosAdicionais(tabela({c.linha}), "OPA", c.d), QString::fromLatin1(c.esperado)) << c.nome;
}

}  // namespace
