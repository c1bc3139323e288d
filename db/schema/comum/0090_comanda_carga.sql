-- Order numbers handed out by the order-slip sale, one row per number, reserved before the
-- sale's transaction opens. The key on the four columns makes a number taken twice a refused
-- insert, so two stations never share one.
create table pedidos_contador (
  emp_codigo smallint     not null,
  est_codigo smallint     not null,
  ped_numero integer      not null,
  ped_compl  varchar(20)  not null,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl)
);

-- The register of valid slip numbers (a gate the slip load may be told to test).
create table cad_comanda (
  emp_codigo smallint not null,
  est_codigo smallint not null,
  com_numero integer  not null,
  primary key (emp_codigo, est_codigo, com_numero)
);

-- The customer written on a slip by the program that fills it.
alter table comanda add column cf_docto varchar(20);
