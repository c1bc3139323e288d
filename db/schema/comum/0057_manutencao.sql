-- Tables that name a party by its document and that only the replacement of a CPF/CNPJ
-- touches: their key and the document column; the subsystems that own them add the rest.

create table consignacao (
  id {{AUTO_ID}},
  cf_docto varchar(18)
);

create table entrada_detalhes (
  id {{AUTO_ID}},
  cf_docto varchar(18)
);

create table pagar_detalhe (
  id {{AUTO_ID}},
  cf_docto varchar(18)
);

create table pagar_movto (
  id {{AUTO_ID}},
  cf_docto varchar(18)
);

create table recibos (
  id {{AUTO_ID}},
  cf_docto varchar(18)
);

alter table pagar_ccusto add column cf_docto varchar(18);
