#include "sales/transfers/acrFaltas.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "platform/vb/Format.h"

acrFaltas::acrFaltas(db::Recordset& rs)
    : RelatorioPadrao(QStringLiteral("Lançamentos de Faltas"), QStringLiteral("acrFaltas.rdf"), report::cm(19.40),
                      Firma::Estab),
      rs_(rs) {
  setCaption(QStringLiteral("Lista do Clientes e seus respectivos Produtos"));
  setUnbound();
  struct Coluna {
    const char *titulo, *campo;
    double esquerda, largura;  // twips
  };
  const Coluna colunas[] = {{"Docto", "fldDocto", 15, 1600},         {"Vendedor", "fldVendedor", 1635, 820},
                            {"Cód Produto", "fldCodigo", 2550, 1600}, {"Data", "fldDataL", 4220, 900},
                            {"Previsão", "fldDataP", 5220, 900},      {"Qtde", "fldQtde", 6200, 580},
                            {"Observação", "fldObs", 6840, 3960}};
  report::Section& h = PageHeader();
  report::Section& d = Detail();
  for (const Coluna& c : colunas) {
    const QString campo = QString::fromLatin1(c.campo);
    h.addLabel(QStringLiteral("lbl") + campo.mid(3), c.esquerda, TopoColunas, c.largura, report::cm(0.45),
               QString::fromUtf8(c.titulo))
        .setFont({"Arial", 8, true});
    d.addTextBox(campo, c.esquerda, 0, c.largura, report::cm(0.45), campo).setFont({"Arial", 8, false});
  }
  h.setHeight(report::cm(2.55));
  d.setHeight(report::cm(0.5));
}

void acrFaltas::ActiveReport_DataInitialize() {
  for (const char* c : {"fldCodigo", "fldDataL", "fldDataP", "fldVendedor", "fldDocto", "fldObs", "fldQtde"})
    fields().add(QString::fromLatin1(c));
}

void acrFaltas::ActiveReport_ReportStart() {
  InicioPadrao();
  LeEstabelecimento();
}

void acrFaltas::ActiveReport_FetchData(bool& eof) {
  if (!rs_.isOpen() || rs_.Eof()) {
    eof = true;
    return;
  }
  const auto data = [this](const char* c) {
    const QVariant v = rs_.value(QString::fromLatin1(c));
    return v.isNull() ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
  };
  field("fldDataL") = data("fal_datahora");
  field("fldDataP") = data("fal_prevista");
  field("fldCodigo") = rs_.value("prod_codigo");
  field("fldQtde") = rs_.value("fal_qtde");
  field("fldVendedor") = rs_.value("col_codigo");
  field("fldDocto") = rs_.value("cf_docto");
  field("fldObs") = rs_.value("fal_obs");
  rs_.MoveNext();
  eof = false;
}
