#include "customers/acrCliFor.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/Clientes.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"

#include <memory>

using namespace FuncoesDiv;
using report::cm;

namespace {

struct Campo {
  const char* nome;
  double esquerda, topo, largura;
};

void rotulo(report::Section& s, const QString& nome, double esquerda, double topo, const char* texto) {
  report::Label& l = s.addLabel(nome, cm(esquerda), cm(topo), cm(1.70), cm(0.40), QString::fromUtf8(texto));
  l.setFontSize(8);
}

}  // namespace

acrCliFor::acrCliFor(bool resumido)
    : RelatorioPadrao(QStringLiteral("Relação de Clientes/Fornecedores"),
                      resumido ? QStringLiteral("acrCliForRes.rdf") : QStringLiteral("acrCliFor.rdf")),
      resumido_(resumido) {
  setCaption(QStringLiteral("Relação de Clientes/Fornecedores"));
  setDocumentName(QStringLiteral("acrCliFor.rdf"));
  report::Section& cab = PageHeader();
  report::Section& det = Detail();
  int n = 0;
  auto titulo = [&](double esquerda, const char* texto, double largura) {
    report::Label& l = cab.addLabel(QStringLiteral("lblColuna%1").arg(++n), cm(esquerda), TopoColunas, cm(largura),
                                    cm(0.40), QString::fromUtf8(texto));
    l.setFontSize(8);
  };
  auto campo = [&](const Campo& c) {
    report::TextBox& t = det.addTextBox(QString::fromLatin1(c.nome), cm(c.esquerda), cm(c.topo), cm(c.largura),
                                        cm(0.40), QString::fromLatin1(c.nome));
    t.setFontSize(8);
    // A long name wraps: its box grows and pushes the lines below it.
    if (qstrcmp(c.nome, "fldNome") == 0 || qstrcmp(c.nome, "fldApelido") == 0) t.setCanGrow(true);
  };
  if (resumido) {
    cab.setHeight(cm(2.49));
    det.setHeight(cm(0.40));
    titulo(0.00, "Código", 1.41);
    titulo(1.56, "Nome/Razão Social", 7.06);
    titulo(8.75, "Cidade", 3.35);
    titulo(12.22, "Fone", 2.47);
    titulo(14.87, "Cond. Pagto", 3.25);
    titulo(18.34, "Forma", 1.06);
    cab.addLine(QStringLiteral("Line6"), 0, cm(2.43), cm(19.40), cm(2.43));
    for (const Campo& c : {Campo{"fldDocto", 0.01, 0, 1.41}, Campo{"fldNome", 1.56, 0, 7.06},
                           Campo{"fldCidUF", 8.75, 0, 3.35}, Campo{"fldFone", 12.22, 0, 2.47},
                           Campo{"fldCond", 14.87, 0, 3.25}, Campo{"fldForma", 18.34, 0, 1.06}})
      campo(c);
    return;
  }
  cab.setHeight(cm(2.43));
  det.setHeight(cm(1.88));
  titulo(0.03, "Código", 1.41);
  titulo(1.52, "Cadastro Geral", 3.00);
  titulo(4.52, "Nome/Razão Social", 7.99);
  titulo(12.67, "Apelido/Nome Fantasia", 6.70);
  for (const Campo& c :
       {Campo{"fldCodigo", 0.00, 0.00, 1.41}, Campo{"fldDocto", 1.52, 0.00, 3.00}, Campo{"fldNome", 4.52, 0.00, 7.99},
        Campo{"fldApelido", 12.67, 0.00, 6.70}, Campo{"fldEnder", 1.85, 0.37, 7.06}, Campo{"fldCidUF", 10.77, 0.37, 5.00},
        Campo{"fldBairro", 1.85, 0.74, 7.06}, Campo{"fldCep", 10.77, 0.74, 5.00}, Campo{"fldIE", 15.82, 0.74, 3.73},
        Campo{"fldFone", 1.10, 1.10, 2.50}, Campo{"fldCel", 5.35, 1.10, 2.50}, Campo{"fldEmail", 9.29, 1.10, 6.61},
        Campo{"fldDataCad", 17.72, 1.10, 1.76}, Campo{"fldCond", 1.93, 1.48, 4.42}, Campo{"fldForma", 8.12, 1.48, 2.33},
        Campo{"fldStatus", 12.78, 1.48, 4.50}})
    campo(c);
  int r = 0;
  auto rot = [&](double e, double t, const char* texto) { rotulo(det, QStringLiteral("lblDet%1").arg(++r), e, t, texto); };
  rot(0.11, 0.37, "Endereço:");
  rot(9.02, 0.37, "Cidade/UF:");
  rot(15.82, 0.37, "I.E./RG");
  rot(0.11, 0.74, "Bairro:");
  rot(9.02, 0.74, "CEP:");
  rot(0.11, 1.10, "Fone:");
  rot(3.85, 1.10, "Celular: ");
  rot(8.04, 1.10, "e-mail:");
  rot(16.06, 1.10, "Cadastro:");
  rot(0.11, 1.48, "Condição:");
  rot(6.75, 1.48, "Forma:");
  rot(11.53, 1.48, "Status:");
  det.addLine(QStringLiteral("Line5"), 0, cm(1.88) - 10, cm(19.40), cm(1.88) - 10);
}

acrCliFor& acrCliFor::instancia(bool resumido) {
  static std::unique_ptr<acrCliFor> completa, resumo;
  std::unique_ptr<acrCliFor>& p = resumido ? resumo : completa;
  if (!p) p = std::make_unique<acrCliFor>(resumido);
  return *p;
}

void acrCliFor::ActiveReport_DataInitialize() {
  const char* completa[] = {"fldCodigo", "fldDocto",  "fldNome",   "fldApelido", "fldEnder", "fldCidUF",
                            "fldBairro", "fldCep",    "fldFone",   "fldCel",     "fldEmail", "fldStatus",
                            "fldDataCad", "fldIE",    "fldCond",   "fldForma"};
  const char* resumo[] = {"fldDocto", "fldNome", "fldCidUF", "fldFone", "fldCond", "fldForma"};
  if (resumido_)
    for (const char* f : resumo) fields().add(QString::fromLatin1(f));
  else
    for (const char* f : completa) fields().add(QString::fromLatin1(f));
}

void acrCliFor::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEmpresa();
  faturamento_.clear();
  if (rs_) faturamento_ = Clientes::FaturamentoDasLinhas(*rs_);
}

void acrCliFor::ActiveReport_FetchData(bool& eof) {
  if (!rs_ || !rs_->isOpen() || rs_->Eof()) {
    eof = true;
    return;
  }
  db::Recordset& rs = *rs_;
  const QString cidUF = NuloTexto(rs.value("cf_cidade")) + QLatin1Char('/') + NuloTexto(rs.value("cf_uf"));
  if (resumido_) {
    field(QStringLiteral("fldDocto")) = NuloTexto(rs.value("cf_codigo"));
    field(QStringLiteral("fldNome")) = NuloTexto(rs.value("cf_nome"));
    field(QStringLiteral("fldCidUF")) = cidUF;
    field(QStringLiteral("fldFone")) = NuloTexto(rs.value("cf_fone"));
  } else {
    field(QStringLiteral("fldCodigo")) = NuloTexto(rs.value("cf_codigo"));
    field(QStringLiteral("fldDocto")) = NuloTexto(rs.value("cf_docto"));
    field(QStringLiteral("fldNome")) = NuloTexto(rs.value("cf_nome"));
    field(QStringLiteral("fldApelido")) = NuloTexto(rs.value("cf_apelido"));
    field(QStringLiteral("fldEnder")) = NuloTexto(rs.value("cf_ender"));
    field(QStringLiteral("fldCidUF")) = cidUF;
    field(QStringLiteral("fldBairro")) = NuloTexto(rs.value("cf_bairro"));
    field(QStringLiteral("fldCep")) = Clientes::FormataCep(rs.value("cf_cep"), true);
    field(QStringLiteral("fldFone")) = NuloTexto(rs.value("cf_fone"));
    field(QStringLiteral("fldCel")) = NuloTexto(rs.value("cf_celular"));
    field(QStringLiteral("fldEmail")) = NuloTexto(rs.value("cf_email"));
    // A status outside the registers' six prints empty rather than the previous party's.
    const QVariant status = rs.value("cf_status");
    const int s = status.isNull() ? -1 : status.toInt();
    field(QStringLiteral("fldStatus")) = s >= 0 && s <= 5 ? DescStatusCliFor(short(s)) : QString();
    field(QStringLiteral("fldDataCad")) = rs.value("cf_datacad").isNull()
                                              ? QString()
                                              : vb::FormatDateTime(rs.value("cf_datacad"), vb::vbGeneralDate);
    field(QStringLiteral("fldIE")) = NuloTexto(rs.value("cf_insest"));
  }
  const Clientes::Faturamento f = faturamento_.value(NuloTexto(rs.value("cf_docto")));
  field(QStringLiteral("fldCond")) = f.condicao;
  field(QStringLiteral("fldForma")) = f.forma;
  rs.MoveNext();
  if (!resumido_) {
    const QString st = field(QStringLiteral("fldStatus")).value().toString();
    acrTlo_Titulo->setCaption(st == QLatin1String("Fornecedor Ativo") || st == QLatin1String("Fornecedor Bloqueado")
                                  ? QStringLiteral("Cadastro de Fornecedores")
                                  : QStringLiteral("Cadastro de Clientes"));
  }
  eof = false;
}
