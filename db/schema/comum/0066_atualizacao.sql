-- The agreement rules as the server update loads them: a surrogate key and an index on the
-- pair that the product search and the sale look up (a pair repeated in the file is kept).
create table produtos_regras_convenio_nova (
  id          {{AUTO_ID}},
  con_codigo  integer     not null,
  prod_codigo varchar(20) not null
);
insert into produtos_regras_convenio_nova (con_codigo, prod_codigo)
  select con_codigo, prod_codigo from produtos_regras_convenio;
drop table produtos_regras_convenio;
alter table produtos_regras_convenio_nova rename to produtos_regras_convenio;
create index produtos_regras_convenio_par on produtos_regras_convenio (con_codigo, prod_codigo);
